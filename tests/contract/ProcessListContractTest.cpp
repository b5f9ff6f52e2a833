// Reading the list of running programs as the program does, against the
// simulated list natively and against Wine's tool-help snapshot.
#include <algorithm>

#include "contract/MachineContractFixture.h"
#include "system/RunningPrograms.h"

namespace {

// The size of the buffer, in characters, that GetModuleFileName fills.
constexpr std::uint32_t PathCapacity = 260;

class ProcessListContract : public MachineContractFixture {
 protected:
  // This program's executable file name, as GetModuleFileName tells it.
  String OwnFileName() {
    // Only the returned length is used. The name is what follows the last backslash:
    // "C:\tests\run.exe" gives "run.exe", and a path with no backslash is kept whole, because npos
    // + 1 is 0.
    char16_t path[PathCapacity] = {};
    const std::uint32_t length = machine().system().GetModuleFileName(path, PathCapacity);
    const String full(path, length);
    return full.substr(full.find_last_of(u'\\') + 1);
  }
};

TEST_F(ProcessListContract, ASnapshotListsThisProgramByItsFileNameAndEndsWithNoMoreFiles) {
  platform::ProcessList& list = machine().processList();
  platform::HandleOwner<SnapshotHandle, SnapshotHandle::Invalid> snapshot(
      [&](SnapshotHandle h) { EXPECT_EQ(list.CloseHandle(h), ERROR_SUCCESS); });
  ASSERT_EQ(list.CreateProcessSnapshot(snapshot.Receive()), ERROR_SUCCESS);
  ASSERT_TRUE(snapshot.IsValid());

  std::vector<String> names;
  platform::ProcessEntry entry;
  long result = list.Process32First(snapshot.Get(), entry);
  // First starts the walk and Next continues it. The loop stops at the first status that is not
  // ERROR_SUCCESS, which must be ERROR_NO_MORE_FILES.
  for (; result == ERROR_SUCCESS; result = list.Process32Next(snapshot.Get(), entry)) names.push_back(entry.exeFile);
  EXPECT_EQ(result, ERROR_NO_MORE_FILES);
  EXPECT_EQ(list.Process32Next(snapshot.Get(), entry), ERROR_NO_MORE_FILES) << "the end stays the end";
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::ranges::none_of(names, [](const String& name) { return name.find(u'\\') != String::npos; }))
      << "file names, not paths";
  EXPECT_NE(std::ranges::find(names, OwnFileName()), names.end()) << TextToUtf8(OwnFileName());

  // Calling First again on the same snapshot must start over at the first entry.
  ASSERT_EQ(list.Process32First(snapshot.Get(), entry), ERROR_SUCCESS);
  EXPECT_EQ(entry.exeFile, names.front()) << "First starts the walk again";
}

TEST_F(ProcessListContract, RunningProgramsFindThisProgramInAnyLetterCase) {
  const std::optional<std::vector<String>> running = RunningProgramNames();
  ASSERT_TRUE(running.has_value());
  String shouted = OwnFileName();
  // Upper-cases only the ASCII letters and leaves every other unit alone: "run.exe" becomes
  // "RUN.EXE".
  for (char16_t& unit : shouted) unit = unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit;
  EXPECT_TRUE(IsProgramAmong(shouted, *running));
  EXPECT_FALSE(IsProgramAmong(u"no-such-program.exe", *running));
}

}  // namespace
