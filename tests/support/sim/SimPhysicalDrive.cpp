/*
 * Simulates one physical disk answering four device-control requests: geometry, partition layout,
 * SMART identify data and the seek-penalty property. Replies are little-endian byte images with
 * fields at fixed offsets in zero-filled buffers, so any field not written reads as zero. Public
 * fields set by the factories or by a test choose the answers; flags and canned replies make a
 * request fail or return bytes exactly as given. layoutRequests counts every layout request,
 * including failed ones.
 */
#include "sim/SimPhysicalDrive.h"

#include <algorithm>
#include <cstring>

#include "platform/WindowsConstants.h"

namespace sim {
namespace {

constexpr std::size_t LayoutHeaderSize = 48;
constexpr std::size_t EntrySize = 144;
constexpr std::uint32_t GptMaximumPartitionCount = 128;
constexpr std::uint8_t FixedMedia = 12;
// DISK_GEOMETRY_EX: geometry, disk size, partition information, detection information.
constexpr std::size_t GeometryReplySize = 80;
constexpr std::size_t MinimumGeometryBuffer = 40;
constexpr std::size_t PartitionInfoSize = 24;
constexpr std::size_t SmartCommandSize = 32;
constexpr std::uint8_t IdentifyDeviceCommand = 0xEC;
constexpr std::size_t SmartReplySize = 16 + 512;
constexpr std::size_t RotationRateOffset = 16 + 217 * 2;
constexpr std::size_t PropertyQuerySize = 12;
constexpr std::size_t SeekPenaltyDescriptorSize = 12;

// The least significant byte goes first: Put32(at, 0x12345678) writes 78 56 34 12.
void Put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = std::uint8_t(value);
  at[1] = std::uint8_t(value >> 8);
}
void Put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(value >> (8 * i));
}
void Put64(std::uint8_t* at, std::uint64_t value) {
  Put32(at, std::uint32_t(value));
  Put32(at + 4, std::uint32_t(value >> 32));
}
// The top byte is widened to 32 bits before its shift, so a value of 0x80 or more does not shift
// into the sign bit of an int.
std::uint32_t Get32(const std::uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t(at[3]) << 24; }

}  // namespace

SimPhysicalDrive SimPhysicalDrive::Mbr(std::uint64_t diskSize, std::uint32_t signature) {
  SimPhysicalDrive drive;
  drive.style = MbrStyle;
  drive.diskSize = diskSize;
  drive.signature = signature;
  return drive;
}

SimPhysicalDrive SimPhysicalDrive::Gpt(std::uint64_t diskSize, const GuidBytes& diskId) {
  SimPhysicalDrive drive;
  drive.style = GptStyle;
  drive.diskSize = diskSize;
  drive.diskId = diskId;
  return drive;
}

// Only the size is set; style, signature and diskId keep their defaults.
SimPhysicalDrive SimPhysicalDrive::Raw(std::uint64_t diskSize) {
  SimPhysicalDrive drive;
  drive.diskSize = diskSize;
  return drive;
}

std::vector<std::uint8_t> SimPhysicalDrive::BuiltLayoutReply() const {
  // The reply is 48 header bytes plus 144 per partition, so two partitions give 336 bytes.
  std::vector<std::uint8_t> reply(LayoutHeaderSize + EntrySize * layout.size());
  Put32(&reply[0], style);
  Put32(&reply[4], std::uint32_t(layout.size()));
  // Offset 8 holds either the 16-byte GPT disk id or the 4-byte MBR signature.
  if (style == GptStyle) {
    std::copy(diskId.begin(), diskId.end(), &reply[8]);
    Put32(&reply[40], GptMaximumPartitionCount);
  } else {
    Put32(&reply[8], signature);
  }
  for (std::size_t i = 0; i < layout.size(); ++i) {
    std::uint8_t* entry = &reply[LayoutHeaderSize + EntrySize * i];
    const SimPartition& partition = layout[i];
    Put32(entry, style);
    Put64(entry + 8, partition.start);
    Put64(entry + 16, partition.length);
    Put32(entry + 24, partition.number);
    // The partition type sits at offset 32. An MBR entry is marked recognized at byte 34 only when
    // its type is nonzero.
    if (style == GptStyle) {
      std::copy(partition.gptType.begin(), partition.gptType.end(), entry + 32);
    } else {
      entry[32] = partition.mbrType;
      entry[34] = partition.mbrType != 0;  // RecognizedPartition
    }
  }
  return reply;
}

std::vector<std::uint8_t> SimPhysicalDrive::GeometryReply() const {
  std::vector<std::uint8_t> reply(GeometryReplySize);
  // A zero from BytesPerCylinder gives zero cylinders instead of a division by zero.
  std::uint64_t cylinder = BytesPerCylinder();
  Put64(&reply[0], cylinder ? diskSize / cylinder : 0);
  Put32(&reply[8], FixedMedia);
  Put32(&reply[12], tracksPerCylinder);
  Put32(&reply[16], sectorsPerTrack);
  Put32(&reply[20], bytesPerSector);
  Put64(&reply[24], diskSize);
  Put32(&reply[32], PartitionInfoSize);
  Put32(&reply[36], style);
  // For a drive that is neither GPT nor MBR, both branches are skipped and bytes 40 onward stay
  // zero.
  if (style == GptStyle) {
    std::copy(diskId.begin(), diskId.end(), &reply[40]);
  } else if (style == MbrStyle) {
    Put32(&reply[40], signature);
  }
  return reply;
}

long SimPhysicalDrive::Control(std::uint32_t code, const std::uint8_t* input, std::uint32_t inputSize,
                               std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) {
  // This is reset first, so every failure reports zero bytes.
  returned = 0;
  switch (code) {
    case IOCTL_DISK_GET_DRIVE_GEOMETRY_EX:
      return AnswerGeometry(output, outputSize, returned);
    case IOCTL_DISK_GET_DRIVE_LAYOUT_EX:
      return AnswerLayout(output, outputSize, returned);
    case SMART_RCV_DRIVE_DATA:
      return AnswerIdentify(input, inputSize, output, outputSize, returned);
    case IOCTL_STORAGE_QUERY_PROPERTY:
      return AnswerSeekPenalty(input, inputSize, output, outputSize, returned);
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

// Like the disk driver: a buffer that holds the fixed part gets as much of
// the whole reply as fits.
long SimPhysicalDrive::AnswerGeometry(std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) const {
  if (geometryFails) return ERROR_INVALID_FUNCTION;
  if (outputSize < MinimumGeometryBuffer) return ERROR_INSUFFICIENT_BUFFER;
  std::vector<std::uint8_t> reply = GeometryReply();
  // The caller gets as much as fits: a 64-byte buffer receives the first 64 bytes, and a 100-byte
  // buffer receives all 80.
  returned = std::min<std::uint32_t>(outputSize, std::uint32_t(reply.size()));
  std::memcpy(output, reply.data(), returned);
  return ERROR_SUCCESS;
}

long SimPhysicalDrive::AnswerLayout(std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) {
  // The request is counted before the failure checks, so failed requests are counted too.
  ++layoutRequests;
  if (layoutFails) return ERROR_INVALID_FUNCTION;
  if (layoutAlwaysNeedsMoreRoom) return ERROR_INSUFFICIENT_BUFFER;
  // A canned layoutReply is sent as it is; otherwise the reply is built from layout.
  std::vector<std::uint8_t> reply = layoutReply.value_or(BuiltLayoutReply());
  // Unlike geometry, a buffer shorter than the whole reply receives nothing, only the error.
  if (outputSize < reply.size()) return ERROR_INSUFFICIENT_BUFFER;
  std::copy(reply.begin(), reply.end(), output);
  returned = std::uint32_t(reply.size());
  return ERROR_SUCCESS;
}

long SimPhysicalDrive::AnswerIdentify(const std::uint8_t* input, std::uint32_t inputSize, std::uint8_t* output,
                                      std::uint32_t outputSize, std::uint32_t& returned) const {
  // With neither a rotation rate nor a canned reply, the drive answers identify requests as
  // unsupported.
  if (!rotationRate && !identifyReply) return ERROR_INVALID_FUNCTION;
  // The command byte at offset 10 of the input must be IDENTIFY DEVICE.
  if (inputSize < SmartCommandSize || input[10] != IdentifyDeviceCommand) return ERROR_INVALID_PARAMETER;
  std::vector<std::uint8_t> reply(SmartReplySize);
  if (identifyReply) {
    // A canned reply replaces the built one whole, and its own length decides how large the buffer
    // must be.
    reply = *identifyReply;
  } else {
    // The built reply is a 16-byte header whose first field is 512, followed by identify data with
    // the rotation rate in word 217.
    Put32(&reply[0], 512);
    Put16(&reply[RotationRateOffset], *rotationRate);
  }
  if (outputSize < reply.size()) return ERROR_INSUFFICIENT_BUFFER;
  std::copy(reply.begin(), reply.end(), output);
  returned = std::uint32_t(reply.size());
  return ERROR_SUCCESS;
}

long SimPhysicalDrive::AnswerSeekPenalty(const std::uint8_t* input, std::uint32_t inputSize, std::uint8_t* output,
                                         std::uint32_t outputSize, std::uint32_t& returned) const {
  // A short input, another property, another query type, or no seek-penalty value set all give
  // ERROR_INVALID_FUNCTION.
  if (inputSize < PropertyQuerySize || Get32(input) != StorageDeviceSeekPenaltyProperty ||
      Get32(input + 4) != PropertyStandardQuery || !incursSeekPenalty) {
    return ERROR_INVALID_FUNCTION;
  }
  if (outputSize < SeekPenaltyDescriptorSize) return ERROR_INSUFFICIENT_BUFFER;
  // The descriptor's version and size fields both hold 12, byte 8 holds whether seeking incurs a
  // penalty, and the rest is zero.
  std::memset(output, 0, SeekPenaltyDescriptorSize);
  Put32(output, SeekPenaltyDescriptorSize);
  Put32(output + 4, SeekPenaltyDescriptorSize);
  output[8] = *incursSeekPenalty;
  returned = SeekPenaltyDescriptorSize;
  return ERROR_SUCCESS;
}

}  // namespace sim
