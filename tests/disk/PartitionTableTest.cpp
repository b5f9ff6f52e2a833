// Partition lists of MBR and GPT drives, built by the simulated disk driver
// the way Windows reports them.
#include <gtest/gtest.h>

#include "disk/DiskFixtures.h"
#include "disk/Source/DriveManager.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace {

using namespace disk_test;
using PER::DataPartition;
using PER::EfiSystemPartition;
using PER::ExtendedPartition;
using PER::LogicalDrive;
using PER::ReservedPartition;
using PER::UnusedSpace;

// MBR type bytes for an NTFS primary and for both extended partition types.
constexpr std::uint8_t Ntfs = 0x07;
constexpr std::uint8_t Extended = 0x05;
constexpr std::uint8_t ExtendedLba = 0x0F;

class PartitionTableTest : public testing::Test {
 protected:
  sim::SimStorage& storage() { return machine_.storage(); }

  // Opens drive 0 and describes it.
  PER::DriveData& Describe() {
    // Each call destroys the previous device, so a DriveData reference from an earlier call must
    // not be used after the next one.
    device_ = std::make_unique<PER::DriveDevice>(0);
    EXPECT_TRUE(device_->Open());
    return *device_->Data;
  }

  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
  std::unique_ptr<PER::DriveDevice> device_;
};

// ---- GPT ----

TEST_F(PartitionTableTest, GptSystemDiskHasNoGapRecordsForHolesUpToTwoMebibytes) {
  // The 1 MiB before partition 1 and the 1 MiB after partition 3, which ends at 500 GiB less 1
  // MiB, both stay below the gap threshold.
  sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Gpt(500 * GiB, GuidFromText("6A5C1E2B-0D3F-4A7B-9C8D-1E2F3A4B5C6D"));
  drive.layout = {{1 * MiB, 100 * MiB, 1, 0, EfiType},
                  {101 * MiB, 16 * MiB, 2, 0, ReservedType},
                  {117 * MiB, 500 * GiB - 118 * MiB, 3, 0, BasicDataType}};
  storage().AddPhysicalDrive(0, drive);
  // The EFI volume has an empty label and FAT32, yet its record shows a fixed name for the type
  // instead of FAT32, and NONAME for the label.
  storage().AddPartitionVolume(0, 1, 0, {u"", u"FAT32"});
  storage().AddPartitionVolume(0, 3, u'C', {u"Windows", u"NTFS"});

  PER::DriveData& data = Describe();
  EXPECT_EQ(RowsOf(data), (std::vector<Row>{
                              {1, EfiSystemPartition, 100, u"", u"EFI system partition", u"NONAME"},
                              {2, ReservedPartition, 16, u"", u"Microsoft reserved partition", u""},
                              {3, DataPartition, 500 * 1024 - 118, u"C:\\", u"NTFS", u"Windows"},
                          }));
  // A GPT disk reports style 1 and gives its id as braced GUID text.
  EXPECT_EQ(data.PartitionStyle(), 1);
  String id;
  data.GetDiskIdText(id);
  EXPECT_EQ(id, u"{6A5C1E2B-0D3F-4A7B-9C8D-1E2F3A4B5C6D}");
  // Byte 32 of a layout entry is the first byte of its type GUID, so a match shows that Info holds
  // the raw entry.
  EXPECT_EQ(data.PartitionAt(2).Info[32], BasicDataType[0]) << "Info is the layout's entry";
  EXPECT_EQ(storage().OpenHandleCount(), 0u) << "the drive is closed once read";
  // The size is queried after the drive was closed, and the handle opened for that query is closed
  // again.
  EXPECT_EQ(data.GetDiskSize(), 500 * GiB) << "asked anew";
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
}

TEST_F(PartitionTableTest, GptHolesBeyondTwoMebibytesBecomeGapRecords) {
  sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Gpt(10 * GiB, {});
  // secondStart is 104 MiB, 3 MiB after partition 1 ends at 101 MiB.
  std::uint64_t secondStart = 101 * MiB + 3 * MiB;
  // Partition 2 ends at 114 MiB, so thirdStart is 116 MiB.
  std::uint64_t thirdStart = secondStart + 10 * MiB + 2 * MiB;  // exactly 2 MiB: no gap
  drive.layout = {{1 * MiB, 100 * MiB, 1, 0, BasicDataType},
                  {secondStart, 10 * MiB, 2, 0, LinuxDataType},
                  {thirdStart, 500 * MiB, 3, 0, RecoveryType}};
  storage().AddPhysicalDrive(0, drive);
  storage().AddPartitionVolume(0, 2, u'L', {u"Linux", u"ext4"});
  storage().AddPartitionVolume(0, 3, 0, {u"Recovery", u"NTFS"});

  // Partition 3 ends at 616 MiB, leaving 10 GiB less 616 MiB as the trailing gap.
  std::uint64_t tail = 10 * GiB - (thirdStart + 500 * MiB);
  // The Linux type counts as UnusedSpace named Entry Unused, and its letter stays a bare L with no
  // name or label. The recovery type counts as a data partition read without a letter.
  EXPECT_EQ(RowsOf(Describe()), (std::vector<Row>{
                                    {1, DataPartition, 100, u"", u"", u""},
                                    Gap(3 * MiB),
                                    {2, UnusedSpace, 10, u"L", u"Entry Unused", u""},
                                    {3, DataPartition, 500, u"", u"NTFS", u"Recovery"},
                                    Gap(tail),
                                }));
}

TEST_F(PartitionTableTest, GptSingleOrNoEntryGetsNoTrailingGap) {
  sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Gpt(100 * GiB, {});
  drive.layout = {{1 * MiB, 10 * MiB, 1, 0, ReservedType}};
  storage().AddPhysicalDrive(0, drive);
  // With a single entry no gap follows it, although 100 GiB less 11 MiB is free.
  EXPECT_EQ(RowsOf(Describe()), (std::vector<Row>{{1, ReservedPartition, 10, u"", u"Microsoft reserved partition", u""}}));

  // Clearing the stored drive's layout changes what the next Describe reads.
  storage().PhysicalDrive(0).layout.clear();
  // With no entries at all, one zero-sized placeholder record is listed.
  EXPECT_EQ(RowsOf(Describe()), (std::vector<Row>{{0, UnusedSpace, 0, u"", u"Entry Unused", u""}}));
}

TEST_F(PartitionTableTest, LayoutBufferGrowsUntilTheWholeTableFits) {
  sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Gpt(11 * MiB, {});
  // Ten 1 MiB entries fill the 11 MiB disk from 1 MiB on.
  for (std::uint32_t i = 0; i < 10; ++i) drive.layout.push_back({(1 + i) * MiB, MiB, i + 1, 0, ReservedType});
  storage().AddPhysicalDrive(0, drive);
  EXPECT_EQ(Describe().PartitionCount(), 10u);
  EXPECT_EQ(storage().PhysicalDrive(0).layoutRequests, 3u) << "room for 4, 8, then 12 entries";
}

// ---- MBR ----

class MbrTableTest : public PartitionTableTest {
 protected:
  static constexpr std::uint64_t DiskCylinders = 1000;

  void SetUp() override {
    sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Mbr(DiskCylinders * Cylinder(), 0x9A3F21C0);
    storage().AddPhysicalDrive(0, drive);
  }
  // With 255 heads, 63 sectors and 512 bytes per sector, a cylinder is 8,225,280 bytes, and the
  // disk holds 1000 of them.
  static std::uint64_t Cylinder() { return 255 * 63 * 512; }
  static std::uint64_t Cylinders(std::uint64_t count) { return count * Cylinder(); }
  sim::SimPhysicalDrive& drive() { return storage().PhysicalDrive(0); }
  // The MBR's own table, padded to four entries.
  void SetTable(std::vector<sim::SimPartition> table) {
    // Slots beyond those given become empty entries.
    table.resize(4);
    drive().layout = table;
  }
  // One more group of four: the logical drive, then its link to the next one.
  void AddLogicalDrive(sim::SimPartition logical, std::uint64_t nextLinkStart = 0) {
    drive().layout.push_back(logical);
    // When nextLinkStart is set, this Extended entry, one cylinder long, points to the next
    // logical drive's table; otherwise the slot is empty.
    drive().layout.push_back({nextLinkStart, nextLinkStart ? Cylinders(1) : 0, 0, std::uint8_t(nextLinkStart ? Extended : 0)});
    // Two empty entries complete the group of four.
    drive().layout.resize(drive().layout.size() + 2);
  }
};

TEST_F(MbrTableTest, PrimaryPartitionThenTheRestOfTheDiskAsUnusedSpace) {
  constexpr std::uint64_t Track = 63 * 512;
  // The partition starts one track in; that first track yields no gap record, while the remaining
  // 500 cylinders do.
  SetTable({{Track, Cylinders(500) - Track, 1, Ntfs}});
  storage().AddPartitionVolume(0, 1, u'C', {u"System", u"NTFS"});

  PER::DriveData& data = Describe();
  EXPECT_EQ(RowsOf(data), (std::vector<Row>{{1, DataPartition, (Cylinders(500) - Track) / MiB, u"C:\\", u"NTFS", u"System"},
                                            Gap(Cylinders(500))}));
  String id;
  data.GetDiskIdText(id);
  // The signature 0x9A3F21C0, given to the drive in SetUp, comes back as a signed 32-bit decimal.
  EXPECT_EQ(id, u"-1707138624");
  EXPECT_EQ(data.PartitionStyle(), 0);
}

TEST_F(MbrTableTest, GapsNeedTwoCylindersAndPrimariesGoInDiskOrder) {
  // Table order is not disk order; partition 1 starts one cylinder in, 2 one
  // cylinder after 1 ends (no gap), 3 two cylinders after 2 ends (a gap).
  SetTable({{Cylinders(24), Cylinders(976), 3, Ntfs},
            {0, 0, 0, 0},
            {Cylinders(1), Cylinders(10), 1, Ntfs},
            {Cylinders(12), Cylinders(10), 2, Ntfs}});
  // Partition 1 covers cylinders 1 to 11 and partition 2 starts at 12, a one-cylinder hole with no
  // record. Partition 2 ends at 22 and partition 3 starts at 24, so that two-cylinder hole gets
  // one. Partition 3 ends at cylinder 1000, the disk's end.
  EXPECT_EQ(RowsOf(Describe()), (std::vector<Row>{{1, DataPartition, Cylinders(10) / MiB, u"", u"", u""},
                                                  {2, DataPartition, Cylinders(10) / MiB, u"", u"", u""},
                                                  Gap(Cylinders(2)),
                                                  {3, DataPartition, Cylinders(976) / MiB, u"", u"", u""}}));
}

TEST_F(MbrTableTest, ExtendedPartitionListsItsLogicalDrivesAndTheFreeSpaceAroundThem) {
  constexpr std::uint64_t Track = 63 * 512;
  // The extended partition spans cylinders 200 to 500; partition 1 ends at 101, and partition 2
  // runs from 500 to 600.
  SetTable({{Cylinders(1), Cylinders(100), 1, Ntfs},
            {Cylinders(200), Cylinders(300), 0, ExtendedLba},
            {Cylinders(500), Cylinders(100), 2, Ntfs}});
  // Logical drive 5 starts one track into the extended partition and ends at cylinder 250, and its
  // link points to the next table at cylinder 300.
  AddLogicalDrive({Cylinders(200) + Track, Cylinders(50) - Track, 5, Ntfs}, Cylinders(300));
  // Logical drive 6 ends at cylinder 400 and has no link, which ends the chain.
  AddLogicalDrive({Cylinders(300) + Track, Cylinders(100) - Track, 6, Ntfs});
  storage().AddPartitionVolume(0, 5, u'E', {u"", u"NTFS"});
  storage().AddPartitionVolume(0, 6, u'F', {u"Data", u"FAT32"});

  // The extended record, numbered 0, comes before the 99-cylinder hole from 101 to 200. Inside it,
  // holes of 50 cylinders (250 to 300) and 100 cylinders (400 to 500) follow the logical drives,
  // and 400 cylinders remain after partition 2.
  EXPECT_EQ(RowsOf(Describe()),
            (std::vector<Row>{{1, DataPartition, Cylinders(100) / MiB, u"", u"", u""},
                              {0, ExtendedPartition, Cylinders(300) / MiB, u"", u"", u""},
                              Gap(Cylinders(99)),
                              {5, LogicalDrive, (Cylinders(50) - Track) / MiB, u"E:\\", u"NTFS", u"NONAME"},
                              Gap(Cylinders(50)),
                              {6, LogicalDrive, (Cylinders(100) - Track) / MiB, u"F:\\", u"FAT32", u"Data"},
                              Gap(Cylinders(100)),
                              {2, DataPartition, Cylinders(100) / MiB, u"", u"", u""},
                              Gap(Cylinders(400))}));
}

TEST_F(MbrTableTest, EmptyExtendedPartitionGetsOnePlaceholder) {
  // The extended partition runs from cylinder 300 to the disk's end and holds no logical drive.
  SetTable({{Cylinders(1), Cylinders(100), 1, Ntfs}, {Cylinders(300), Cylinders(700), 0, Extended}});
  // The 199-cylinder hole from 101 to 300 is listed first, then the whole extended partition as
  // free space of LogicalDrive kind.
  EXPECT_EQ(RowsOf(Describe()), (std::vector<Row>{{1, DataPartition, Cylinders(100) / MiB, u"", u"", u""},
                                                  {0, ExtendedPartition, Cylinders(700) / MiB, u"", u"", u""},
                                                  Gap(Cylinders(199)),
                                                  Gap(Cylinders(700), LogicalDrive)}));
}

TEST_F(MbrTableTest, FailedGeometryOrLayoutLeavesTheDriveWithoutPartitions) {
  SetTable({{Cylinders(1), Cylinders(100), 1, Ntfs}});
  // A failed layout query leaves no records, not even a gap.
  drive().layoutFails = true;
  EXPECT_EQ(Describe().PartitionCount(), 0u);

  drive().layoutFails = false;
  PER::DriveData& data = Describe();
  // The partition plus the trailing gap.
  ASSERT_EQ(data.PartitionCount(), 2u);
  drive().geometryFails = true;
  // Re-reading while the geometry fails still returns true but empties the list.
  EXPECT_TRUE(data.ReadLayout());
  EXPECT_EQ(data.PartitionCount(), 0u);
}

}  // namespace
