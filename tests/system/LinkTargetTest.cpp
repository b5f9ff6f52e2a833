// Reading a link's target from its reparse record, and making a directory
// link with cmd's mklink.
#include "system/LinkTarget.h"

#include <vector>

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

constexpr std::uint32_t IO_REPARSE_TAG_DEDUP = 0x80000013;
const String Target = u"R:\\ZtRamdiskRamdisk\\Opti\\SearchIdx";
const String NtTarget = u"\\??\\" + Target;

// The offsets and lengths of a record's two names, in bytes.
struct Names {
  std::size_t substituteOffset, substituteLength, printOffset, printLength;
};

std::size_t Bytes(const String& text) { return text.size() * 2; }

// A reparse data buffer of `tag` whose path buffer holds `pathBuffer`; the
// data length covers it unless `dataLength` says otherwise.
std::vector<std::uint8_t> Record(std::uint32_t tag, Names names, const String& pathBuffer,
                                 std::size_t dataLength = SIZE_MAX) {
  std::size_t header = tag == IO_REPARSE_TAG_MOUNT_POINT ? 16 : 20;
  std::vector<std::uint8_t> record(header);
  auto put16 = [&record](std::size_t at, std::size_t value) {
    record[at] = static_cast<std::uint8_t>(value);
    record[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  put16(0, tag & 0xFFFF);
  put16(2, tag >> 16);
  put16(4, dataLength != SIZE_MAX ? dataLength : header - 8 + Bytes(pathBuffer));
  put16(8, names.substituteOffset);
  put16(10, names.substituteLength);
  put16(12, names.printOffset);
  put16(14, names.printLength);
  for (char16_t c : pathBuffer) {
    record.push_back(static_cast<std::uint8_t>(c));
    record.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return record;
}

// As mklink /d lays them out: the print name first, no terminating zeros.
std::vector<std::uint8_t> SymbolicLink(const String& print, const String& substitute) {
  return Record(IO_REPARSE_TAG_SYMLINK, {Bytes(print), Bytes(substitute), 0, Bytes(print)}, print + substitute);
}

// As mklink /j lays them out: the substitute name first, each name ending in a zero.
std::vector<std::uint8_t> Junction(const String& substitute, const String& print) {
  return Record(IO_REPARSE_TAG_MOUNT_POINT, {0, Bytes(substitute), Bytes(substitute) + 2, Bytes(print)},
                substitute + u'\0' + print + u'\0');
}

String Parse(const std::vector<std::uint8_t>& record) {
  // A copy of exactly the record's size, so that reading past it is caught.
  std::vector<std::uint8_t> exact(record);
  exact.shrink_to_fit();
  return ParseReparseTarget(exact.data(), exact.size());
}

TEST(ParseReparseTargetTest, ThePrintNameIsReadWhereTheRecordPutsIt) {
  const std::pair<std::vector<std::uint8_t>, String> cases[] = {
      {SymbolicLink(Target, NtTarget), Target},
      {Record(IO_REPARSE_TAG_SYMLINK, {0, Bytes(NtTarget), Bytes(NtTarget), Bytes(Target)}, NtTarget + Target),
       Target},
      {Junction(NtTarget, Target), Target},
      // Without a print name, the substitute name stands in, without "\??\".
      {SymbolicLink(u"", NtTarget), Target},
      {Junction(NtTarget, u""), Target},
      {Junction(u"\\??\\UNC\\server\\share\\Index", u""), u"\\\\server\\share\\Index"},
      {SymbolicLink(u"", u"..\\Index"), u"..\\Index"},
      // A name ends at a zero within its length.
      {Record(IO_REPARSE_TAG_SYMLINK, {0, 0, 0, Bytes(Target) + 2}, Target + u'\0'), Target},
  };
  for (const auto& [record, expected] : cases) {
    EXPECT_EQ(Parse(record), expected) << TextToUtf8(expected);
  }
}

TEST(ParseReparseTargetTest, ARecordThatDoesNotHoldTogetherOrIsOfAnotherKindGivesNothing) {
  std::vector<std::uint8_t> junction = Junction(NtTarget, Target);
  std::vector<std::uint8_t> cutShort(junction.begin(), junction.end() - 4);
  const std::vector<std::uint8_t> cases[] = {
      Record(IO_REPARSE_TAG_DEDUP, {Bytes(Target), Bytes(NtTarget), 0, Bytes(Target)}, Target + NtTarget),
      // Names reaching past the buffer, starting past it, or of odd length.
      Record(IO_REPARSE_TAG_SYMLINK, {0, 0, 0, Bytes(Target) + 2}, Target),
      Record(IO_REPARSE_TAG_SYMLINK, {0, 0, 0xFFF0, 2}, Target),
      Record(IO_REPARSE_TAG_SYMLINK, {0, 0, 0, 0xFFFF}, Target),
      Record(IO_REPARSE_TAG_SYMLINK, {0, 0, 0, 3}, Target),
      Record(IO_REPARSE_TAG_SYMLINK, {Bytes(Target), 40, 0, 0}, Target),
      // A print name beyond the record's own length, though inside the buffer.
      Record(IO_REPARSE_TAG_SYMLINK, {0, 0, 0, Bytes(Target)}, Target, 12),
      cutShort,
      // Too short for the header of its kind.
      {0x0C, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x03, 0x00, 0x00, 0xA0},
      {},
  };
  for (const auto& record : cases) {
    EXPECT_EQ(Parse(record), u"") << record.size() << " bytes";
  }
  EXPECT_EQ(ParseReparseTarget(nullptr, 100), u"");
}

TEST(ParseReparseTargetTest, EveryCutOfARecordIsReadWithinItsSize) {
  for (const auto& record : {SymbolicLink(Target, NtTarget), Junction(NtTarget, Target)}) {
    for (std::size_t size = 0; size <= record.size(); ++size) {
      String parsed = Parse(std::vector<std::uint8_t>(record.begin(), record.begin() + size));
      EXPECT_TRUE(parsed.empty() || parsed == Target) << size;
    }
  }
}

class LinkTargetTest : public SimMachineTest {
 protected:
  sim::SimFileSystem& files() { return machine_.simFileSystem(); }
  std::vector<String> CommandLines() {
    std::vector<String> lines;
    for (const auto& start : machine_.simProcesses().Starts()) lines.push_back(start.commandLine);
    return lines;
  }
};

TEST_F(LinkTargetTest, AJunctionsTargetIsReadLikeASymbolicLinks) {
  files().MakeJunction(u"C:\\Junction", Target);
  files().MakeDirectoryLink(u"C:\\Link", Target);
  EXPECT_EQ(ReadLinkTarget(u"C:\\Junction"), Target);
  EXPECT_EQ(ReadLinkTarget(u"C:\\Link"), Target);
  EXPECT_EQ(files().OpenHandleCount(), 0u);
}

TEST_F(LinkTargetTest, MakeDirectoryLinkRefusesNamesCmdWouldChangeAndATakenNameStartingNothing) {
  files().MakeFolder(u"C:\\Taken");
  const std::pair<String, String> refused[] = {
      {u"C:\\Link", u"R:\\100%"},
      {u"C:\\Link", u"R:\\%TEMP%\\Index"},
      {u"C:\\%Link%", Target},
      {u"C:\\Link", u"R:\\Now!"},
      {u"C:\\Link!", Target},
      {u"C:\\Link", u"R:\\a\" & rd /s /q \"C:\\"},
      {u"C:\\Link", u"R:\\Line\r\nTwo"},
      {u"C:\\Link", u""},
      {u"", Target},
      {u"C:\\Taken", Target},
  };
  for (const auto& [link, target] : refused) {
    EXPECT_FALSE(MakeDirectoryLink(link, target)) << TextToUtf8(link) << " -> " << TextToUtf8(target);
  }
  EXPECT_TRUE(CommandLines().empty());
  EXPECT_FALSE(files().Exists(u"C:\\Link"));
  EXPECT_FALSE(files().LinkTarget(u"C:\\Taken"));
}

TEST_F(LinkTargetTest, MakeDirectoryLinkRunsMklinkAndTellsWhetherTheLinkIsThere) {
  const String target = u"R:\\Target & Co (1) ^ x";
  EXPECT_TRUE(MakeDirectoryLink(u"C:\\Link", target));
  EXPECT_EQ(CommandLines(), std::vector<String>{u"cmd /c mklink /d \"C:\\Link\" \"" + target + u"\""});
  EXPECT_EQ(files().LinkTarget(u"C:\\Link"), target);

  machine_.simProcesses().FailToStart(u"cmd", ERROR_ACCESS_DENIED);
  EXPECT_FALSE(MakeDirectoryLink(u"C:\\Other", target));
  EXPECT_FALSE(files().Exists(u"C:\\Other"));
}

}  // namespace
