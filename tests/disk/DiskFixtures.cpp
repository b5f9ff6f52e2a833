/*
 * Shared helpers for the drive tests. GUID text is turned into the byte layout the simulated
 * driver returns, records print readably in failure messages, and a description's records are
 * flattened into rows that compare with ==.
 */
#include "disk/DiskFixtures.h"

#include <cstdlib>
#include <string>

namespace disk_test {

sim::GuidBytes GuidFromText(const char* text) {
  std::string hex;
  // Dashes are dropped, so byte i of the GUID text is the hex pair at offset 2*i of hex.
  for (const char* at = text; *at; ++at) {
    if (*at != '-') hex += *at;
  }
  sim::GuidBytes bytes{};
  auto byteAt = [&](int index) { return std::uint8_t(std::stoul(hex.substr(index * 2, 2), nullptr, 16)); };
  // Data1, Data2 and Data3 are stored little-endian.
  static constexpr int Order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  // For "C12A7328-..." the pairs are C1, 2A, 73 and 28; Order[0] is 3, so bytes[0] is 0x28 and
  // bytes[3] is 0xC1.
  for (int i = 0; i < 16; ++i) bytes[i] = byteAt(Order[i]);
  return bytes;
}

void PrintTo(const Row& row, std::ostream* out) {
  *out << "{#" << row.number << " kind " << row.kind << ", " << row.sizeMB << " MiB, '" << TextToUtf8(row.letter)
       << "', '" << TextToUtf8(row.name) << "', '" << TextToUtf8(row.label) << "'}";
}

std::vector<Row> RowsOf(const PER::DriveData& data) {
  std::vector<Row> rows;
  for (std::size_t index = 0; index < data.PartitionCount(); ++index) {
    const PER::_Partition& p = data.PartitionAt(index);
    // Checking here means every test that flattens a description also verifies that each record's
    // Index equals its position.
    EXPECT_EQ(p.Index, index);
    rows.push_back({p.Number, p.Kind, p.SizeMB, p.Letter, p.Name, p.Label});
  }
  return rows;
}

}  // namespace disk_test
