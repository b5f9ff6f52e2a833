/*
 * Checks how the drive manager enumerates physical drives, releases their handles, falls back to a
 * raw description, reports broken index preconditions, builds its shared instance, matches letters
 * and decides whether a drive is solid state. The second half checks how partitions get their
 * letters, file system names and labels. It also covers reading letterless volumes through a
 * temporary DOS name that must be restored afterwards. Each test runs on a simulated machine
 * installed for the fixture's lifetime, and most finish by checking that no simulated handle is
 * left open.
 */
#include "disk/Source/DriveManager.h"

#include <gtest/gtest.h>

#include "disk/DiskFixtures.h"
#include "platform/Assert.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace {

using namespace disk_test;

// MBR type byte used for the primary partitions built here.
constexpr std::uint8_t Ntfs = 0x07;

// The message of the assertion `action` fails, or "" if none.
template <typename Action>
std::string AssertionOf(Action action) {
  // Only AssertionFailure is caught; any other exception propagates and fails the test.
  try {
    action();
  } catch (const AssertionFailure& failure) {
    return failure.what();
  }
  return "";
}

// machine_ is declared before installed_, so the simulation exists before it is installed and is
// uninstalled before it is destroyed.
class DriveManagerTest : public testing::Test {
 protected:
  sim::SimStorage& storage() { return machine_.storage(); }

  // An MBR drive with one primary partition numbered 1 at `letter` (0: none).
  sim::SimPhysicalDrive& AddMbrDrive(std::uint32_t number, char16_t letter) {
    sim::SimPhysicalDrive drive = sim::SimPhysicalDrive::Mbr(10 * GiB, number);
    // A 9 GiB partition starting 1 MiB in leaves 1 GiB less 1 MiB unused at the end of the 10 GiB
    // disk.
    drive.layout = {{MiB, 9 * GiB, 1, Ntfs}, {}, {}, {}};
    // The volume is registered before the drive, and the reference returned is the stored drive,
    // so callers can change it afterwards.
    if (letter) storage().AddPartitionVolume(number, 1, letter, {});
    return storage().AddPhysicalDrive(number, drive);
  }

  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(DriveManagerTest, FindsTheDrivesThatOpenAndSkipsGapsInTheNumbering) {
  AddMbrDrive(0, u'C');
  storage().AddPhysicalDrive(1, sim::SimPhysicalDrive::Gpt(GiB, {}));
  storage().AddPhysicalDrive(3, sim::SimPhysicalDrive::Raw(GiB));
  storage().AddPhysicalDrive(32, sim::SimPhysicalDrive::Raw(GiB));  // beyond the numbers examined

  PER::DriveManager manager;
  // Drives 0, 1 and 3 open, number 2 has no drive, and 32 is never tried because the last open
  // request is for PhysicalDrive31.
  ASSERT_EQ(manager.DriveCount(), 3u);
  // IndexOfDriveNumber gives the position in the manager's list, so drive 3 is at index 2, and an
  // absent number yields -1.
  EXPECT_EQ(manager.IndexOfDriveNumber(0), 0);
  EXPECT_EQ(manager.IndexOfDriveNumber(3), 2);
  EXPECT_EQ(manager.IndexOfDriveNumber(2), -1);
  // Styles read 0 for MBR, 1 for GPT and 2 for a raw drive, and the raw drive has no records.
  EXPECT_EQ(manager.DriveDataAt(0).PartitionStyle(), 0);
  EXPECT_EQ(manager.DriveDataAt(1).PartitionStyle(), 1);
  EXPECT_EQ(manager.DriveDataAt(2).PartitionStyle(), 2);
  EXPECT_EQ(manager.DriveDataAt(2).PartitionCount(), 0u);
  EXPECT_EQ(storage().OpenHandleCount(), 0u) << "each drive is closed once read";

  // Drives are opened for reading only, by their 8-bit device path.
  EXPECT_EQ(storage().OpenRequests()[0].name, u"\\\\.\\PhysicalDrive0");
  EXPECT_EQ(storage().OpenRequests()[0].access, GENERIC_READ);
  EXPECT_EQ(storage().OpenRequests().back().name, u"\\\\.\\PhysicalDrive31");
}

TEST_F(DriveManagerTest, ReleasesEveryHandleWithTheManager) {
  AddMbrDrive(0, u'C');
  AddMbrDrive(1, 0);
  { PER::DriveManager manager; }
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
  EXPECT_TRUE(storage().DosDeviceTargets(u"1:").empty());
}

TEST_F(DriveManagerTest, ADriveWithoutGeometryIsDescribedAsRaw) {
  // The geometry failure is set on the stored drive through the returned reference; the drive
  // still counts and is described as raw.
  AddMbrDrive(0, u'C').geometryFails = true;
  PER::DriveManager manager;
  ASSERT_EQ(manager.DriveCount(), 1u);
  EXPECT_EQ(manager.DriveDataAt(0).PartitionStyle(), 2);
  EXPECT_EQ(manager.IndexOfDriveNumber(0), 0);
}

TEST_F(DriveManagerTest, BrokenIndexPreconditionsNameTheirSourceFiles) {
  AddMbrDrive(0, u'C');
  PER::DriveManager manager;
  // Index 1 is past the single drive, so DriveDataAt's precondition fails and its message names
  // the condition and the source file.
  std::string drive = AssertionOf([&] { manager.DriveDataAt(1); });
  EXPECT_NE(drive.find("Index < Drives.size()"), std::string::npos) << drive;
  EXPECT_NE(drive.find("disk/Source/DriveManager.cpp"), std::string::npos) << drive;

  // Drive 0 has two records, its partition and the trailing gap, so index 2 is out of range.
  std::string partition = AssertionOf([&] { manager.DriveDataAt(0).PartitionAt(2); });
  EXPECT_NE(partition.find("Index < m_Partition.size()"), std::string::npos) << partition;
  EXPECT_NE(partition.find("disk/Source/Drive.cpp"), std::string::npos) << partition;

  PER::DriverTraverser traverser(0);
  ASSERT_TRUE(traverser.Open());
  // Opening a traverser that is already open breaks its !IsOpen() precondition.
  std::string reopened = AssertionOf([&] { traverser.Open(); });
  EXPECT_NE(reopened.find("!IsOpen()"), std::string::npos) << reopened;
  EXPECT_NE(reopened.find("disk/Source/DriveManager.cpp"), std::string::npos) << reopened;
}

TEST_F(DriveManagerTest, InstanceIsBuiltOnceOnFirstUse) {
  AddMbrDrive(0, u'C');
  // The first call builds the instance from the drives present at that moment, so drive 1, added
  // later, is never seen.
  PER::DriveManager& first = PER::DriveManager::Instance();
  AddMbrDrive(1, u'D');
  EXPECT_EQ(&PER::DriveManager::Instance(), &first);
  EXPECT_EQ(first.DriveCount(), 1u) << "never refreshed";
  // This overload consults the shared instance instead of a manager passed in.
  EXPECT_TRUE(PER::IsLetterOnDrive(u'C', 0));
}

TEST_F(DriveManagerTest, LetterTestComparesTheFirstCharacterExactly) {
  AddMbrDrive(0, u'C');
  AddMbrDrive(2, u'D');
  PER::DriveManager manager;
  EXPECT_TRUE(PER::IsLetterOnDrive(manager, u'C', 0));
  // The comparison is case-sensitive, so lowercase c does not match C, and D lives on drive 2, not
  // drive 0.
  EXPECT_FALSE(PER::IsLetterOnDrive(manager, u'c', 0));
  EXPECT_FALSE(PER::IsLetterOnDrive(manager, u'D', 0));
  EXPECT_TRUE(PER::IsLetterOnDrive(manager, u'D', 2));
}

TEST_F(DriveManagerTest, SolidStateDrivesReportNoRotationOrNoSeekPenalty) {
  struct Case {
    const char* what;
    std::optional<std::uint16_t> rotationRate;
    std::optional<bool> incursSeekPenalty;
    bool solidState;
  };
  // A reported rotation rate alone decides: 1 means solid state, and any other value, 0 included,
  // does not, even without a seek penalty. Without a rate, no seek penalty means solid state, and
  // no answer at all means not.
  const Case cases[] = {
      {"non-rotating media", 0x0001, std::nullopt, true},
      {"7200 rpm", 0x1C20, std::nullopt, false},
      {"rate not reported", 0x0000, false, false},
      {"no IDENTIFY, no seek penalty (NVMe)", std::nullopt, false, true},
      {"no IDENTIFY, seek penalty", std::nullopt, true, false},
      {"no answer at all", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    // A fresh machine for each case keeps the drives and open requests of earlier cases out of
    // this one's checks.
    sim::SimMachine machine;
    platform::ScopedMachine installed(machine);
    sim::SimPhysicalDrive& drive = machine.storage().AddPhysicalDrive(0, sim::SimPhysicalDrive::Raw(GiB));
    drive.rotationRate = c.rotationRate;
    drive.incursSeekPenalty = c.incursSeekPenalty;
    EXPECT_EQ(PER::IsSsdDrive(0), c.solidState) << c.what;
    EXPECT_EQ(machine.storage().OpenHandleCount(), 0u) << c.what;
    // The solid-state query opens the drive by an upper-case device path, unlike enumeration.
    EXPECT_EQ(machine.storage().OpenRequests().at(0).name, u"\\\\.\\PHYSICALDRIVE0");
  }
}

TEST_F(DriveManagerTest, SolidStateTestOfAMissingDriveIsFalse) {
  storage().AddPhysicalDrive(0, sim::SimPhysicalDrive::Raw(GiB)).rotationRate = 1;
  // Drive 0 reports a rotation rate of 1, so these false results come only from the numbers having
  // no drive.
  EXPECT_FALSE(PER::IsSsdDrive(-1));
  EXPECT_FALSE(PER::IsSsdDrive(1));
}

// ---- Letters and volumes of partitions ----

class PartitionVolumeTest : public DriveManagerTest {
 protected:
  // Each call replaces the previous manager, so a reference from an earlier call dangles after the
  // next one.
  PER::DriveData& Drive0() {
    manager_ = std::make_unique<PER::DriveManager>();
    return manager_->DriveDataAt(0);
  }
  std::unique_ptr<PER::DriveManager> manager_;
};

TEST_F(PartitionVolumeTest, FindDriveLetterMatchesTheResolvedVolumeDevice) {
  AddMbrDrive(0, u'E');
  storage().AddVolume(u'C', {});
  // Partition 2 has a volume without a letter, while the lettered volume C belongs to no partition
  // and must not match.
  storage().AddPartitionVolume(0, 2, 0, {});
  PER::DriveData& data = Drive0();
  char16_t letter = u'?';
  EXPECT_TRUE(data.FindDriveLetter(1, letter));
  EXPECT_EQ(letter, u'E');
  EXPECT_FALSE(data.FindDriveLetter(2, letter)) << "volume without a letter";
  // A failed lookup still writes 0 into letter, overwriting the earlier E.
  EXPECT_EQ(letter, 0);
  EXPECT_FALSE(data.FindDriveLetter(7, letter)) << "no such partition";
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
}

TEST_F(PartitionVolumeTest, WithoutNtdllsLinkFunctionsNoLetterOrVolumeIsFound) {
  AddMbrDrive(0, u'E');
  storage().RemoveSymbolicLinkFunctions();
  PER::DriveData& data = Drive0();
  // Sizes are kept, but no letter, name or label is found: 9 GiB is 9*1024 MiB, and the gap is 10
  // GiB less 1 MiB and 9 GiB.
  EXPECT_EQ(RowsOf(data), (std::vector<Row>{{1, PER::DataPartition, 9 * 1024, u"", u"", u""}, Gap(GiB - MiB)}));
}

TEST_F(PartitionVolumeTest, LetterlessVolumeIsReadThroughATemporaryDosNameThatIsRemovedAgain) {
  AddMbrDrive(0, 0);
  // The volume info is label first, then file system: here an empty label and NTFS.
  String volume = storage().AddPartitionVolume(0, 1, 0, {u"", u"NTFS"});
  // Someone else's "1:" must survive ours.
  ASSERT_TRUE(storage().DefineDosDeviceW(DDD_RAW_TARGET_PATH, u"1:", u"\\Device\\Elsewhere"));

  PER::DriveData& data = Drive0();
  EXPECT_EQ(data.PartitionAt(0).Name, u"NTFS");
  // An empty label is reported as NONAME.
  EXPECT_EQ(data.PartitionAt(0).Label, u"NONAME");
  EXPECT_EQ(data.PartitionAt(0).Letter, u"");
  // The earlier target of "1:" is back in place once the volume has been read.
  EXPECT_EQ(storage().DosDeviceTargets(u"1:"), std::vector<String>{u"\\Device\\Elsewhere"});
  EXPECT_EQ(storage().OpenHandleCount(), 0u) << "the drive's own handle closed as well";

  bool openedThroughTheName = false;
  // The volume must have been opened through the temporary name at least once.
  for (const auto& request : storage().OpenRequests()) {
    if (request.name == u"\\\\.\\1:") {
      openedThroughTheName = true;
      EXPECT_EQ(request.access, 0x80000088u);
    }
  }
  EXPECT_TRUE(openedThroughTheName);
}

TEST_F(PartitionVolumeTest, ARefusedTemporaryNameNeverReadsTheVolumeItAlreadyNames) {
  AddMbrDrive(0, 0);
  storage().AddPartitionVolume(0, 1, 0, {u"", u"NTFS"});
  String other = storage().AddVolume(0, {u"Other", u"FAT32"});
  ASSERT_TRUE(storage().DefineDosDeviceW(DDD_RAW_TARGET_PATH, u"1:", other));
  // From here on, "1:" cannot be redefined, so it keeps naming the other volume.
  storage().RefuseDosRedefinitions();

  PER::DriveData& data = Drive0();
  // Name and label stay empty instead of taking the other volume's FAT32 and Other.
  EXPECT_EQ(data.PartitionAt(0).Name, u"");
  EXPECT_EQ(data.PartitionAt(0).Label, u"");
  EXPECT_EQ(storage().DosDeviceTargets(u"1:"), std::vector<String>{other});
}

TEST_F(PartitionVolumeTest, VolumeQueryFailuresLeaveNameAndLabelEmpty) {
  AddMbrDrive(0, u'E');
  storage().AddPhysicalDrive(1, sim::SimPhysicalDrive::Raw(GiB));
  PER::DriveData& data = Drive0();
  // An unlettered partition numbered 3, whose volume reports an empty file system name.
  PER::_Partition unformatted;
  unformatted.Number = 3;
  String name = u"x", label = u"y";
  storage().AddPartitionVolume(0, 3, 0, {u"Label", u""});
  // The query fails and clears both outputs, overwriting the x and y placed in them.
  EXPECT_FALSE(data.QueryVolumeInfo(unformatted, name, label));
  EXPECT_EQ(name, u"");
  EXPECT_EQ(label, u"");

  PER::_Partition lettered;
  lettered.Letter = u"Q";  // no such drive
  EXPECT_FALSE(data.QueryVolumeInfo(lettered, name, label));
  // The bare letter is widened to a root path even though the query fails.
  EXPECT_EQ(lettered.Letter, u"Q:\\");
  EXPECT_TRUE(storage().DosDeviceTargets(u"1:").empty());
  EXPECT_EQ(storage().OpenHandleCount(), 0u);
}

}  // namespace
