// What the link code relies on of directory links: a link whose folder is
// gone is still a link, RemoveDirectory takes a link away alone, mklink
// through cmd takes quoted names literally, and a junction's record holds
// both names.
#include "contract/MachineContractFixture.h"
#include "system/LinkTarget.h"
#include "system/ProgramRunner.h"

namespace {

constexpr std::uint32_t LinkAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

class LinkContract : public MachineContractFixture {
 protected:
  // Makes At("Target") and a directory link At("Link") to it; false with the
  // reason when this Windows cannot make links.
  bool LinkToTarget(std::string& why) {
    MakeFolder(At(u"Target"));
    return target_->MakeDirectoryLink(At(u"Link"), At(u"Target"), why);
  }
  // The name at the offset and length stored at `field` of a reparse record
  // whose path buffer starts at `pathBuffer`.
  static String NameAt(const std::uint8_t* record, std::size_t pathBuffer, std::size_t field) {
    std::size_t offset = record[field] | record[field + 1] << 8;
    std::size_t length = record[field + 2] | record[field + 3] << 8;
    String name;
    for (std::size_t at = pathBuffer + offset; at < pathBuffer + offset + length; at += 2) {
      name += static_cast<char16_t>(record[at] | record[at + 1] << 8);
    }
    return name;
  }
};

TEST_F(LinkContract, ALinkWhoseFolderIsGoneIsStillALinkAndIsRemovedAlone) {
  std::string why;
  if (!LinkToTarget(why)) GTEST_SKIP() << why;
  ASSERT_EQ(files().RemoveDirectory(At(u"Target")), ERROR_SUCCESS);

  std::uint32_t attributes = files().GetFileAttributes(At(u"Link"));
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(attributes & LinkAttributes, LinkAttributes);
  EXPECT_EQ(ReadLinkTarget(At(u"Link")), At(u"Target"));
  platform::HandleOwner<FindHandle, FindHandle::Invalid> search([this](FindHandle h) { files().FindClose(h); });
  platform::FindData found;
  EXPECT_NE(files().FindFirstFile(At(u"Link\\*.*"), search.Receive(), found), ERROR_SUCCESS);
  EXPECT_EQ(files().RemoveDirectory(At(u"Link")), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(At(u"Link")));
}

TEST_F(LinkContract, RemoveDirectoryOnALinkToAFolderThatHoldsFilesRemovesOnlyTheLink) {
  std::string why;
  if (!LinkToTarget(why)) GTEST_SKIP() << why;
  Write(At(u"Target\\index.edb"), "index");
  EXPECT_EQ(files().RemoveDirectory(At(u"Link")), ERROR_SUCCESS);
  EXPECT_FALSE(Exists(At(u"Link")));
  EXPECT_EQ(Read(At(u"Target\\index.edb")), "index");
}

TEST_F(LinkContract, MakeDirectoryLinkHandsCmdNamesItTakesLiterallyInQuotes) {
  std::string why;
  if (!LinkToTarget(why)) GTEST_SKIP() << why;
  const String target = At(u"Target & Co (1) ^ x");
  MakeFolder(target);
  Write(target + u"\\index.edb", "index");
  EXPECT_TRUE(MakeDirectoryLink(At(u"Search"), target));
  EXPECT_EQ(Read(At(u"Search\\index.edb")), "index");
  EXPECT_EQ(ReadLinkTarget(At(u"Search")), target);
}

TEST_F(LinkContract, AJunctionsRecordHoldsTheSubstituteNameAndTheTargetAsPrintName) {
  MakeFolder(At(u"Target"));
  RunProgram(u"cmd", u"/c mklink /j \"" + At(u"Junction") + u"\" \"" + At(u"Target") + u"\"", true);
  std::uint32_t attributes = files().GetFileAttributes(At(u"Junction"));
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & LinkAttributes) != LinkAttributes) {
    GTEST_SKIP() << "mklink /j made no junction here (Wine 8 lacks them)";
  }
  platform::HandleOwner<FileHandle, FileHandle::Invalid> junction([this](FileHandle h) { files().CloseHandle(h); });
  files().CreateFile(At(u"Junction"), GENERIC_READ, 0, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, junction.Receive());
  ASSERT_TRUE(junction.IsValid());
  std::uint8_t reply[2048] = {};
  std::uint32_t returned = 0;
  ASSERT_EQ(files().DeviceIoControl(junction.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, reply, sizeof reply, returned),
            ERROR_SUCCESS);
  junction.Reset();
  constexpr std::size_t PathBuffer = 16, SubstituteName = 8, PrintName = 12;
  EXPECT_EQ(reply[0] | reply[1] << 8 | reply[2] << 16 | static_cast<std::uint32_t>(reply[3]) << 24,
            IO_REPARSE_TAG_MOUNT_POINT);
  EXPECT_EQ(NameAt(reply, PathBuffer, SubstituteName), u"\\??\\" + At(u"Target"));
  EXPECT_EQ(NameAt(reply, PathBuffer, PrintName), At(u"Target"));
  EXPECT_EQ(ReadLinkTarget(At(u"Junction")), At(u"Target"));
}

}  // namespace
