// A simulated physical drive: geometry, an MBR, GPT or no partition table
// whose layout reply is built as Windows' disk driver builds it, and the
// answers to IDENTIFY and to the seek-penalty query. A test can replace the
// layout and IDENTIFY replies with any bytes, or make any request fail.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

using GuidBytes = std::array<std::uint8_t, 16>;

// One entry of the layout as the driver reports it.
struct SimPartition {
  std::uint64_t start = 0;
  std::uint64_t length = 0;
  std::uint32_t number = 0;
  std::uint8_t mbrType = 0;  // MBR drives
  GuidBytes gptType{};       // GPT drives, in the Windows GUID layout
};

class SimPhysicalDrive {
 public:
  static constexpr std::uint32_t MbrStyle = 0;
  static constexpr std::uint32_t GptStyle = 1;
  static constexpr std::uint32_t RawStyle = 2;

  static SimPhysicalDrive Mbr(std::uint64_t diskSize, std::uint32_t signature);
  static SimPhysicalDrive Gpt(std::uint64_t diskSize, const GuidBytes& diskId);
  static SimPhysicalDrive Raw(std::uint64_t diskSize);

  std::uint64_t BytesPerCylinder() const { return std::uint64_t(tracksPerCylinder) * sectorsPerTrack * bytesPerSector; }
  // The DRIVE_LAYOUT_INFORMATION_EX the driver sends for `layout`.
  std::vector<std::uint8_t> BuiltLayoutReply() const;
  std::vector<std::uint8_t> GeometryReply() const;

  // Answers one device I/O control; a Win32 error code, ERROR_SUCCESS when answered.
  long Control(std::uint32_t code, const std::uint8_t* input, std::uint32_t inputSize, std::uint8_t* output,
               std::uint32_t outputSize, std::uint32_t& returned);

  std::uint32_t style = RawStyle;
  std::uint64_t diskSize = 0;
  std::uint32_t tracksPerCylinder = 255;
  std::uint32_t sectorsPerTrack = 63;
  std::uint32_t bytesPerSector = 512;
  std::uint32_t signature = 0;
  GuidBytes diskId{};
  std::vector<SimPartition> layout;

  // Sent instead of the built layout reply, as it is.
  std::optional<std::vector<std::uint8_t>> layoutReply;
  // The driver asks for a larger buffer however large the one it gets.
  bool layoutAlwaysNeedsMoreRoom = false;
  bool geometryFails = false;
  bool layoutFails = false;
  // IDENTIFY word 217; none when the drive does not answer SMART_RCV_DRIVE_DATA.
  std::optional<std::uint16_t> rotationRate;
  // Sent instead of the IDENTIFY reply built from `rotationRate`, as it is.
  std::optional<std::vector<std::uint8_t>> identifyReply;
  // Whether the storage stack reports a seek penalty; none when it does not say.
  std::optional<bool> incursSeekPenalty;

  std::uint32_t layoutRequests = 0;

 private:
  long AnswerGeometry(std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) const;
  long AnswerLayout(std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned);
  long AnswerIdentify(const std::uint8_t* input, std::uint32_t inputSize, std::uint8_t* output,
                      std::uint32_t outputSize, std::uint32_t& returned) const;
  long AnswerSeekPenalty(const std::uint8_t* input, std::uint32_t inputSize, std::uint8_t* output,
                         std::uint32_t outputSize, std::uint32_t& returned) const;
};

}  // namespace sim
