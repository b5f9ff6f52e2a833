// The simulated RAM-disk driver: its control device answers with the bitmap
// of existing devices, each RAM-disk device with its description record (the
// drive letter at byte 44, the rest zero). A test can make the bitmap name
// devices that are gone, make either reply short and send any record bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace sim {

class SimRamDiskDriver {
 public:
  static constexpr std::uint32_t QueryDriverCode = 0x8372200C;
  static constexpr std::uint32_t QueryDeviceCode = 0x83722008;
  static constexpr std::uint32_t DefaultRecordSize = 56;

  // A device with drive letter `letter` (0 for none) and a record of `recordSize` bytes.
  void AddDevice(std::uint32_t number, char16_t letter, std::uint32_t recordSize = DefaultRecordSize);
  // A device whose description record is `record`, as it is.
  void AddDeviceRecord(std::uint32_t number, std::vector<std::uint8_t> record) { devices_[number] = std::move(record); }
  void RemoveDevice(std::uint32_t number) { devices_.erase(number); }
  bool HasDevice(std::uint32_t number) const { return devices_.count(number) != 0; }
  // The bitmap the driver reports instead of that of its devices.
  void ReportBitmap(std::uint64_t bitmap) { reportedBitmap_ = bitmap; }
  // The driver returns only this many bytes of the bitmap.
  void ShortenBitmapReply(std::uint32_t bytes) { bitmapReplyBytes_ = bytes; }

  // Win32 error codes, ERROR_SUCCESS when answered.
  long QueryDriver(std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) const;
  long QueryDevice(std::uint32_t number, std::uint8_t* output, std::uint32_t outputSize,
                   std::uint32_t& returned) const;

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> devices_;  // each device's record
  std::optional<std::uint64_t> reportedBitmap_;
  std::uint32_t bitmapReplyBytes_ = sizeof(std::uint64_t);
};

}  // namespace sim
