/*
 * Holds each simulated device's description record and answers the driver's two queries.
 * QueryDriver builds a little-endian bitmap with bit n set for device n, or sends the bitmap a
 * test forced, cut to the reply length a test set. QueryDevice copies one record whole.
 */
#include "sim/SimRamDiskDriver.h"

#include <algorithm>

#include "platform/WindowsConstants.h"

namespace sim {
namespace {
constexpr std::size_t DriveLetterOffset = 44;
}

void SimRamDiskDriver::AddDevice(std::uint32_t number, char16_t letter, std::uint32_t recordSize) {
  // The record is first made long enough for the letter's two bytes at 44 and 45, then cut to
  // recordSize, so a 40-byte record loses the letter and stays all zero.
  std::vector<std::uint8_t> record(std::max<std::size_t>(recordSize, DriveLetterOffset + 2));
  record[DriveLetterOffset] = std::uint8_t(letter);
  record[DriveLetterOffset + 1] = std::uint8_t(letter >> 8);
  record.resize(recordSize);
  AddDeviceRecord(number, std::move(record));
}

long SimRamDiskDriver::QueryDriver(std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) const {
  returned = 0;
  if (outputSize < sizeof(std::uint64_t)) return ERROR_INSUFFICIENT_BUFFER;
  std::uint64_t bitmap = 0;
  for (const auto& [number, record] : devices_) {
    if (number < 64) bitmap |= std::uint64_t(1) << number;
  }
  bitmap = reportedBitmap_.value_or(bitmap);
  returned = std::min<std::uint32_t>(bitmapReplyBytes_, sizeof bitmap);
  for (std::uint32_t byte = 0; byte < returned; ++byte) output[byte] = std::uint8_t(bitmap >> (8 * byte));
  return ERROR_SUCCESS;
}

long SimRamDiskDriver::QueryDevice(std::uint32_t number, std::uint8_t* output, std::uint32_t outputSize,
                                   std::uint32_t& returned) const {
  returned = 0;
  auto device = devices_.find(number);
  if (device == devices_.end()) return ERROR_FILE_NOT_FOUND;
  const std::vector<std::uint8_t>& record = device->second;
  if (outputSize < record.size()) return ERROR_INSUFFICIENT_BUFFER;
  std::copy(record.begin(), record.end(), output);
  returned = std::uint32_t(record.size());
  return ERROR_SUCCESS;
}

}  // namespace sim
