// A physical drive's replies as a driver might send them, read the way the
// drive library reads a drive: its geometry, then its
// IOCTL_DISK_GET_DRIVE_LAYOUT_EX reply decoded into the partition list of an
// MBR or GPT drive, then the IDENTIFY and seek-penalty replies of the
// solid-state test. The drive is a simulated one, with one partition volume
// that has a letter and one that has none.
//
// Input, little-endian: u8 partition style the geometry reports (0 MBR,
// 1 GPT, else none), u32 tracks per cylinder, u32 sectors per track, u32
// bytes per sector, u64 disk size, u8 seek penalty (0 not said, 1 none,
// else incurred), u16 IDENTIFY reply length n (0xFFFF: IDENTIFY is not
// answered) and n bytes of IDENTIFY reply, then the layout reply to the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "InputReader.h"
#include "disk/Source/DriveManager.h"
#include "sim/SimMachine.h"

namespace {

constexpr std::uint16_t NoIdentifyReply = 0xFFFF;

sim::SimPhysicalDrive DriveFrom(InputReader& input) {
  sim::SimPhysicalDrive drive;
  drive.style = input.U8();
  drive.tracksPerCylinder = input.U32();
  drive.sectorsPerTrack = input.U32();
  drive.bytesPerSector = input.U32();
  drive.diskSize = input.U64();
  if (std::uint8_t penalty = input.U8()) drive.incursSeekPenalty = penalty != 1;
  if (std::uint16_t length = input.U16(); length != NoIdentifyReply) drive.identifyReply = input.Bytes(length);
  drive.layoutReply = input.Rest();
  return drive;
}

// Every record knows its place in the list.
void CheckPartitions(const PER::DriveData& data) {
  for (std::size_t index = 0; index < data.PartitionCount(); ++index) {
    if (data.PartitionAt(index).Index != index) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sim::SimMachine machine;
  platform::ScopedMachine installed(machine);
  sim::SimStorage& storage = machine.storage();
  InputReader input(data, size);
  storage.AddPhysicalDrive(0, DriveFrom(input));
  storage.AddPartitionVolume(0, 1, u'C', {});
  storage.AddPartitionVolume(0, 2, 0, {u"", u"NTFS"});

  {
    PER::DriveDevice device(0);
    if (!device.Open()) std::abort();
    CheckPartitions(*device.Data);
    String diskId;
    device.Data->GetDiskIdText(diskId);
  }
  PER::IsSsdDrive(0);
  // Neither a handle nor the temporary DOS device outlives the reading.
  if (storage.OpenHandleCount() != 0 || !storage.DosDeviceTargets(u"1:").empty()) std::abort();
  return 0;
}
