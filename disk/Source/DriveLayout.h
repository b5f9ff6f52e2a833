// Windows' disk replies (DRIVE_LAYOUT_INFORMATION_EX, DISK_GEOMETRY_EX)
// decoded from raw little-endian bytes. The replies come from drivers and are
// untrusted: nothing is read past the bytes a request actually returned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Text.h"

namespace PER {

inline constexpr std::size_t PartitionEntrySize = 144;
inline constexpr std::size_t LayoutEntriesOffset = 48;

using Guid = std::array<std::uint8_t, 16>;
// One PARTITION_INFORMATION_EX, as the layout gives it.
using PartitionEntry = std::array<std::uint8_t, PartitionEntrySize>;

struct DriveLayout {
  std::uint32_t Signature = 0;  // MBR disk signature
  Guid DiskId{};                // GPT disk identifier
  // The entries the reply really holds: the declared PartitionCount, cut to
  // what fits in the bytes returned.
  std::vector<PartitionEntry> Entries;
};

DriveLayout DecodeDriveLayout(const std::uint8_t* reply, std::size_t bytesReturned);

std::uint64_t EntryStartingOffset(const PartitionEntry& entry);
std::uint64_t EntryPartitionLength(const PartitionEntry& entry);
std::int32_t EntryPartitionNumber(const PartitionEntry& entry);
std::uint8_t EntryMbrPartitionType(const PartitionEntry& entry);
Guid EntryGptPartitionType(const PartitionEntry& entry);

std::uint32_t ReadUint32(const std::uint8_t* bytes, std::size_t offset);
std::uint64_t ReadUint64(const std::uint8_t* bytes, std::size_t offset);

// A GUID in the Windows byte layout, in registry form: braces, upper-case hex.
String GuidText(const Guid& guid);

}  // namespace PER
