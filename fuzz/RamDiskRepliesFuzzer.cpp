// The RAM-disk driver's two replies as the simulated driver sends them,
// listed the way the program lists its RAM disks: the control device's
// bitmap of devices, then each listed device's description record, whose
// drive letter sits at byte 44.
//
// Input, little-endian: u64 bitmap the driver reports, u8 bytes of it sent
// (cut to 8), then for devices 0 to 63 in turn while input remains: u16
// record length n and n bytes of record. A device the bitmap lists without a
// record is one that vanished between the two requests.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "InputReader.h"
#include "ramdisk/RamDiskQueries.h"
#include "sim/SimMachine.h"

namespace {

constexpr std::uint32_t BitmapBytes = 8;
constexpr std::uint32_t DeviceNumbers = 64;

void InstallDriver(sim::SimRamDiskDriver& driver, InputReader& input) {
  driver.ReportBitmap(input.U64());
  driver.ShortenBitmapReply(std::min<std::uint32_t>(input.U8(), BitmapBytes));
  for (std::uint32_t number = 0; number < DeviceNumbers && !input.AtEnd(); ++number) {
    std::uint16_t length = input.U16();
    driver.AddDeviceRecord(number, input.Bytes(length));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sim::SimMachine machine;
  platform::ScopedMachine installed(machine);
  InputReader input(data, size);
  InstallDriver(machine.storage().InstallRamDiskDriver(), input);

  std::vector<String> drives;
  ListRamDiskDrives(drives);
  for (const String& drive : drives) {
    if (drive.size() != 2 || drive[0] == 0 || drive[1] != u':') std::abort();
  }
  if (machine.storage().OpenHandleCount() != 0) std::abort();
  return 0;
}
