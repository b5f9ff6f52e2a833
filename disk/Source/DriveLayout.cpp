/*
 * Decodes Windows' raw disk replies byte by byte, little-endian, without casting them to structs.
 * DecodeDriveLayout copies the header fields and the whole 144-byte entries that both the declared
 * count and the returned bytes allow; the Entry functions read single fields from one copied
 * entry, and GuidText formats a GUID kept in that byte order.
 */
#include "disk/Source/DriveLayout.h"

#include <algorithm>
#include <cstring>

namespace PER {
namespace {

constexpr std::size_t PartitionCountOffset = 4;
constexpr std::size_t DiskIdentifierOffset = 8;
constexpr std::size_t StartingOffsetOffset = 8;
constexpr std::size_t PartitionLengthOffset = 16;
constexpr std::size_t PartitionNumberOffset = 24;
constexpr std::size_t PartitionTypeOffset = 32;

}  // namespace

std::uint32_t ReadUint32(const std::uint8_t* bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Built from the highest byte down: bytes 01 02 03 04 give 0x04030201.
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + i];
  return value;
}

std::uint64_t ReadUint64(const std::uint8_t* bytes, std::size_t offset) {
  return ReadUint32(bytes, offset) | std::uint64_t(ReadUint32(bytes, offset + 4)) << 32;
}

DriveLayout DecodeDriveLayout(const std::uint8_t* reply, std::size_t bytesReturned) {
  DriveLayout layout;
  // A reply shorter than the 48-byte header yields an empty layout with no entries.
  if (bytesReturned < LayoutEntriesOffset) return layout;
  // Signature and DiskId share one offset; which one holds meaning depends on the drive's style,
  // chosen by the caller.
  layout.Signature = ReadUint32(reply, DiskIdentifierOffset);
  std::memcpy(layout.DiskId.data(), reply + DiskIdentifierOffset, layout.DiskId.size());
  std::size_t declared = ReadUint32(reply, PartitionCountOffset);
  // Example: 624 bytes returned with 10 declared gives min(10, (624 − 48) / 144) = 4 entries.
  std::size_t present = std::min(declared, (bytesReturned - LayoutEntriesOffset) / PartitionEntrySize);
  layout.Entries.resize(present);
  for (std::size_t i = 0; i < present; ++i) {
    std::memcpy(layout.Entries[i].data(), reply + LayoutEntriesOffset + i * PartitionEntrySize, PartitionEntrySize);
  }
  return layout;
}

std::uint64_t EntryStartingOffset(const PartitionEntry& entry) { return ReadUint64(entry.data(), StartingOffsetOffset); }

std::uint64_t EntryPartitionLength(const PartitionEntry& entry) {
  return ReadUint64(entry.data(), PartitionLengthOffset);
}

std::int32_t EntryPartitionNumber(const PartitionEntry& entry) {
  return static_cast<std::int32_t>(ReadUint32(entry.data(), PartitionNumberOffset));
}

// The MBR type byte and the GPT type GUID share offset 32; the drive's style decides which
// applies.
std::uint8_t EntryMbrPartitionType(const PartitionEntry& entry) { return entry[PartitionTypeOffset]; }

Guid EntryGptPartitionType(const PartitionEntry& entry) {
  Guid type;
  std::memcpy(type.data(), entry.data() + PartitionTypeOffset, type.size());
  return type;
}

String GuidText(const Guid& guid) {
  // Data1, Data2 and Data3 are stored little-endian, the last eight bytes as they are.
  static constexpr int ByteOrder[] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
  static constexpr char16_t Digits[] = u"0123456789ABCDEF";
  String text = u"{";
  for (int index : ByteOrder) {
    if (index < 0) {
      text += u'-';
    } else {
      text += Digits[guid[index] >> 4];
      text += Digits[guid[index] & 0xF];
    }
  }
  return text + u"}";
}

}  // namespace PER
