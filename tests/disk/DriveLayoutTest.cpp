// Layout replies are driver data: whatever their bytes, the program reads
// nothing past what the driver returned and never loops or divides by zero.
#include "disk/Source/DriveLayout.h"

#include <gtest/gtest.h>

#include <random>

#include "disk/DiskFixtures.h"
#include "disk/Source/DriveManager.h"
#include "sim/SimMachine.h"

namespace {

using namespace disk_test;

// Builds a layout header followed by `entries` zeroed entries. The declared count goes
// little-endian into bytes 4 to 7, and byte 24 of each entry is set to its 1-based position, which
// EntryPartitionNumber reads back.
std::vector<std::uint8_t> LayoutHeader(std::uint32_t declaredCount, std::size_t entries) {
  std::vector<std::uint8_t> reply(PER::LayoutEntriesOffset + PER::PartitionEntrySize * entries);
  for (int i = 0; i < 4; ++i) reply[4 + i] = std::uint8_t(declaredCount >> (8 * i));
  for (std::size_t entry = 0; entry < entries; ++entry) {
    reply[PER::LayoutEntriesOffset + PER::PartitionEntrySize * entry + 24] = std::uint8_t(entry + 1);
  }
  return reply;
}

TEST(DriveLayoutDecoding, EntriesAreBoundedByTheBytesReturned) {
  struct Case {
    const char* what;
    std::uint32_t declared;
    std::size_t entriesSent;
    std::size_t bytesCut;
    std::size_t expected;
  };
  // Each expected count is the smaller of the declared count and the number of entries lying
  // wholly inside the given length. A 100-byte cut drops the whole second entry, and a length 10
  // bytes short of the entries' offset yields none.
  const Case cases[] = {
      {"count as sent", 3, 3, 0, 3},
      {"count larger than the reply", 0xFFFFFFFF, 2, 0, 2},
      {"last entry cut short", 2, 2, 100, 1},
      {"count smaller than the reply", 1, 4, 0, 1},
      {"reply shorter than the header", 4, 0, 10, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> reply = LayoutHeader(c.declared, c.entriesSent);
    // Only the length passed is reduced by bytesCut, so the decoder sees a truncated buffer while
    // the vector stays whole.
    PER::DriveLayout layout = PER::DecodeDriveLayout(reply.data(), reply.size() - c.bytesCut);
    ASSERT_EQ(layout.Entries.size(), c.expected) << c.what;
    // Each decoded entry must be the one sent at that position, so entries are taken in order and
    // none is skipped.
    for (std::size_t i = 0; i < layout.Entries.size(); ++i) {
      EXPECT_EQ(PER::EntryPartitionNumber(layout.Entries[i]), std::int32_t(i + 1)) << c.what;
    }
  }
}

TEST(DriveLayoutDecoding, GuidTextIsTheRegistryForm) {
  EXPECT_EQ(PER::GuidText(GuidFromText("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")),
            u"{C12A7328-F81F-11D2-BA4B-00A0C93EC93B}");
}

// machine_ is declared before installed_, so it is built first and outlives its installation.
class HostileDriveTest : public testing::Test {
 protected:
  sim::SimStorage& storage() { return machine_.storage(); }

  // A fresh device for drive 0 is opened on each call, and RowsOf also checks every record's
  // Index.
  std::vector<Row> Describe() {
    PER::DriveDevice device(0);
    EXPECT_TRUE(device.Open());
    return RowsOf(*device.Data);
  }

  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(HostileDriveTest, HugeCountsListOnlyTheEntriesSent) {
  // The same hostile reply is fed under both partition styles.
  for (std::uint32_t style : {sim::SimPhysicalDrive::MbrStyle, sim::SimPhysicalDrive::GptStyle}) {
    sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Gpt(GiB, {});
    drive.style = style;
    std::vector<std::uint8_t> reply = LayoutHeader(0x7FFFFFFF, 1);
    reply[PER::LayoutEntriesOffset + 32] = 0x07;  // an MBR partition type
    drive.layoutReply = reply;
    storage().AddPhysicalDrive(0, drive);
    std::vector<Row> rows = Describe();
    // At most the one entry sent plus one gap record are listed, despite the declared count of
    // 0x7FFFFFFF.
    EXPECT_LE(rows.size(), 2u) << "style " << style;
  }
}

TEST_F(HostileDriveTest, ADriveThatAlwaysWantsMoreRoomIsGivenUpOn) {
  sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Gpt(GiB, {});
  drive.layoutAlwaysNeedsMoreRoom = true;
  sim::SimPhysicalDrive& added = storage().AddPhysicalDrive(0, drive);
  EXPECT_TRUE(Describe().empty());
  // The program stops after 256 layout requests instead of asking for more room forever.
  EXPECT_EQ(added.layoutRequests, 256u);
}

TEST_F(HostileDriveTest, MbrGeometryWithoutCylindersListsNothing) {
  sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Mbr(GiB, 1);
  drive.layout = {{MiB, MiB, 1, 0x07}, {}, {}, {}};
  // With zero bytes per sector there is no usable cylinder size, and the drive must list nothing.
  drive.bytesPerSector = 0;
  storage().AddPhysicalDrive(0, drive);
  EXPECT_TRUE(Describe().empty());
}

TEST_F(HostileDriveTest, RandomRepliesAndGeometriesNeverBreakTheList) {
  std::mt19937_64 random(20240611);
  // pick returns a value in [0, limit] inclusive, so pick(3) == 0 holds about one time in four and
  // pick(1) is a coin toss.
  auto pick = [&](std::uint64_t limit) { return std::uniform_int_distribution<std::uint64_t>(0, limit)(random); };
  for (int round = 0; round < 300; ++round) {
    sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Mbr(random(), std::uint32_t(random()));
    // Style 0, 1 or 2, the values the manager reports for MBR, GPT and raw drives.
    drive.style = std::uint32_t(pick(2));
    drive.tracksPerCylinder = std::uint32_t(pick(3) == 0 ? random() : pick(255));
    drive.sectorsPerTrack = std::uint32_t(pick(3) == 0 ? random() : pick(63));
    drive.bytesPerSector = std::uint32_t(pick(3) == 0 ? random() : pick(4096));
    std::vector<std::uint8_t> reply(pick(3000));
    for (std::uint8_t& byte : reply) byte = std::uint8_t(random());
    // Mostly small counts, so that the entries get walked, sometimes wild ones.
    if (reply.size() >= 8 && pick(3) != 0) {
      reply[4] = std::uint8_t(pick(24));
      reply[5] = reply[6] = reply[7] = 0;
    }
    // Partition types the walk treats specially, at the places it looks.
    for (std::size_t entry = 0; PER::LayoutEntriesOffset + entry * PER::PartitionEntrySize + 33 < reply.size(); ++entry) {
      static constexpr std::uint8_t Types[] = {0x00, 0x05, 0x0F, 0x07};
      if (pick(1)) reply[PER::LayoutEntriesOffset + entry * PER::PartitionEntrySize + 32] = Types[pick(3)];
    }
    drive.layoutReply = reply;
    storage().AddPhysicalDrive(0, drive);
    // A lettered volume on a random partition number from 0 to 3 gives the walk letters and
    // volumes to look up.
    storage().AddPartitionVolume(0, std::uint32_t(pick(3)), u'C', {});

    std::vector<Row> rows = Describe();  // checks every Index
    // The bound allows three records per entry-sized span of the reply, plus two; a count beyond
    // it would mean records that no reply bytes back.
    EXPECT_LE(rows.size(), 3 * (reply.size() / PER::PartitionEntrySize) + 2) << "round " << round;
    // No temporary "1:" DOS name may survive any round.
    EXPECT_TRUE(storage().DosDeviceTargets(u"1:").empty());
  }
  // Every handle opened over all 300 rounds must be closed by now.
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
}

}  // namespace
