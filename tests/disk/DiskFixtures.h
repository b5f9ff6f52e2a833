// Building blocks of the drive tests: sizes, partition type GUIDs written
// from their registry text, and a flat view of a description's records.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "disk/Source/Drive.h"
#include "sim/SimPhysicalDrive.h"

namespace disk_test {

inline constexpr std::uint64_t MiB = std::uint64_t(1) << 20;
inline constexpr std::uint64_t GiB = std::uint64_t(1) << 30;

// "E3C9E316-0B5C-4DB8-817D-F92DF00215AE" in the Windows byte layout.
sim::GuidBytes GuidFromText(const char* text);

inline const sim::GuidBytes ReservedType = GuidFromText("E3C9E316-0B5C-4DB8-817D-F92DF00215AE");
inline const sim::GuidBytes EfiType = GuidFromText("C12A7328-F81F-11D2-BA4B-00A0C93EC93B");
inline const sim::GuidBytes BasicDataType = GuidFromText("EBD0A0A2-B9E5-4433-87C0-68B6B72699C7");
inline const sim::GuidBytes RecoveryType = GuidFromText("DE94BBA4-06D1-4D40-A16A-BFD50179D6AC");
inline const sim::GuidBytes LinuxDataType = GuidFromText("0FC63DAF-8483-4772-8E79-3D69D8477DE4");

// One record as the tests compare it.
struct Row {
  std::int32_t number;
  std::int32_t kind;
  std::uint64_t sizeMB;
  String letter;
  String name;
  String label;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out);

// The description's records in order; each record's Index must be its position.
std::vector<Row> RowsOf(const PER::DriveData& data);

inline Row Gap(std::uint64_t bytes, std::int32_t kind = PER::UnusedSpace) {
  return {0, kind, bytes / MiB, u"", u"Entry Unused", u""};
}

}  // namespace disk_test
