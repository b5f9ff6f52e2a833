// Process-wide facts and services the program relies on: privileges of our
// token, named mutexes, the system folder, the module path, special folders
// and the ANSI code page, against the simulation and against Wine.
#include <cwctype>

#include "contract/MachineContractFixture.h"
#include "system/ExecutableFolder.h"
#include "system/Privileges.h"
#include "system/ShellFolderPath.h"

namespace {

using SessionContract = MachineContractFixture;

// An unknown privilege name already fails at the lookup step with ERROR_NO_SUCH_PRIVILEGE, which
// is why EnablePrivilege returns false for it.
TEST_F(SessionContract, TheShutdownPrivilegeCanBeEnabledAndDisabledAndUnknownOnesCannot) {
  EXPECT_TRUE(IsWindowsNT());
  EXPECT_TRUE(EnablePrivilege(u"SeShutdownPrivilege"));
  EXPECT_TRUE(DisablePrivilege(u"SeShutdownPrivilege"));
  EXPECT_FALSE(EnablePrivilege(u"SeNoSuchPrivilege"));

  platform::Luid luid;
  EXPECT_EQ(machine().session().LookupPrivilegeValue(String(), u"SeNoSuchPrivilege", luid), ERROR_NO_SUCH_PRIVILEGE);
}

// The second creator still gets a valid handle, and only the result tells it the name was taken.
// After both handles are reset, creating again succeeds, so the name lasts only while a handle is
// open.
TEST_F(SessionContract, ANamedMutexTellsALaterCreatorThatItExists) {
  platform::System& system = machine().system();
  auto close = [&](MutexHandle h) { system.CloseHandle(h); };
  platform::HandleOwner<MutexHandle, MutexHandle::Null> first(close), second(close);
  const String name = u"TunaraContractMutex";
  EXPECT_EQ(system.CreateMutex(true, name, first.Receive()), ERROR_SUCCESS);
  EXPECT_TRUE(first.IsValid());
  EXPECT_EQ(system.CreateMutex(true, name, second.Receive()), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(second.IsValid());
  first.Reset();
  second.Reset();
  EXPECT_EQ(system.CreateMutex(true, name, first.Receive()), ERROR_SUCCESS);
}

TEST_F(SessionContract, TheSystemFolderIsTheSpecialSystemFolderWithoutATrailingBackslash) {
  String systemFolder = machine().system().GetSystemDirectory();
  ASSERT_FALSE(systemFolder.empty());
  EXPECT_NE(systemFolder.back(), u'\\');
  // The check asserts that cmd.exe in the system folder has no directory bit set.
  EXPECT_EQ(files().GetFileAttributes(systemFolder + u"\\cmd.exe") & FILE_ATTRIBUTE_DIRECTORY, 0u);

  AnsiString special;
  ASSERT_TRUE(GetSpecialFolderPath(CSIDL_SYSTEM, special));
  // GetSpecialFolderPath yields an ANSI string, so the system folder is converted through the code
  // page first. The two are compared ignoring case.
  AnsiString expected = machine().codePage().TextToAnsi(systemFolder);
  EXPECT_EQ(special.size(), expected.size());
  EXPECT_TRUE(std::equal(special.begin(), special.end(), expected.begin(), expected.end(),
                         [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      << special << " / " << expected;
  EXPECT_FALSE(GetSpecialFolderPath(0x7F, special));
}

TEST_F(SessionContract, AModulePathThatDoesNotFitIsCutAndReportsTheBufferSize) {
  platform::System& system = machine().system();
  char16_t whole[1024] = {};
  std::uint32_t length = system.GetModuleFileName(whole, 1024);
  ASSERT_GT(length, 4u);
  ASSERT_LT(length, 1024u);
  // The buffer is prefilled with 'x' so that an untouched buffer cannot match the first three
  // characters of the whole path.
  char16_t small[4] = {u'x', u'x', u'x', u'x'};
  // When the path does not fit, the call returns the buffer size (4), not the path length. Only
  // the first three characters are compared with the whole path.
  EXPECT_EQ(system.GetModuleFileName(small, 4), 4u);
  EXPECT_EQ(std::u16string_view(small, 3), std::u16string_view(whole, 3));

  // ExecutableFolder must be a prefix of the module path that ends in a backslash.
  String folder = ExecutableFolder();
  EXPECT_EQ(folder, String(whole, length).substr(0, folder.size()));
  EXPECT_EQ(folder.back(), u'\\');
}

TEST_F(SessionContract, TheAnsiCodePageIsWesternWithAQuestionMarkForTheRest) {
  if (!target_->AnsiCodePageIsWestern()) GTEST_SKIP() << "this Windows has another ANSI code page";
  platform::CodePage& codePage = machine().codePage();
  // In this code page é maps to 0xE9 and € to 0x80. The CJK character has no byte here and becomes
  // '?'.
  EXPECT_EQ(codePage.TextToAnsi(u"Caf\u00E9 \u20AC \u4E2D"), "Caf\xE9 \x80 ?");
  EXPECT_EQ(codePage.AnsiToText("Stra\xDF" "e \x80"), u"Stra\u00DFe \u20AC");
  EXPECT_EQ(codePage.AnsiToText(""), u"");
}

TEST_F(SessionContract, AnEnvironmentVariableIsFoundByAnyCaseOfItsNameAndExpandsAlike) {
  target_->SetEnvironmentVariable(u"TunaraContractVariable", u"Caf\u00E9 \u20AC");
  platform::System& system = machine().system();
  String value;
  // The upper-case name finds the variable. The result, 6, is the length of "Café €" without its
  // zero.
  EXPECT_EQ(system.GetEnvironmentVariableW(u"TUNARACONTRACTVARIABLE", value, 64), 6u);
  EXPECT_EQ(value, u"Caf\u00E9 \u20AC");
  String expanded;
  // Expansion counts the zero, unlike the lookup: "[Café €]" is 8 characters, so the result is 9.
  EXPECT_EQ(system.ExpandEnvironmentStrings(u"[%tunaracontractvariable%]", expanded, 64), 9u);
  EXPECT_EQ(expanded, u"[Caf\u00E9 \u20AC]");
}

TEST_F(SessionContract, AnEnvironmentValueThatDoesNotFitAsksForItsLengthWithTheZero) {
  target_->SetEnvironmentVariable(u"TunaraContractVariable", u"12345");
  platform::System& system = machine().system();
  struct Case {
    std::uint32_t size;
    std::uint32_t result;
    String value;
  };
  // "12345" needs 6 slots with its zero. Sizes 0 and 5 are too small: they return 6, the size
  // needed, and leave the string untouched. Size 6 fits and returns 5, the length without the
  // zero.
  for (const Case& c : {Case{0, 6, u"untouched"}, Case{5, 6, u"untouched"}, Case{6, 5, u"12345"}}) {
    String value = u"untouched";
    EXPECT_EQ(system.GetEnvironmentVariableW(u"TunaraContractVariable", value, c.size), c.result) << c.size;
    EXPECT_EQ(value, c.value) << c.size;
  }
}

TEST_F(SessionContract, AMissingEnvironmentVariableGivesNothingAndSaysItIsNotFound) {
  platform::System& system = machine().system();
  String value = u"untouched";
  // Unlike the too-small case, a variable that does not exist returns 0, sets
  // ERROR_ENVVAR_NOT_FOUND and empties the string.
  EXPECT_EQ(system.GetEnvironmentVariableW(u"TunaraNoSuchVariable", value, 64), 0u);
  EXPECT_EQ(system.GetLastError(), std::uint32_t(ERROR_ENVVAR_NOT_FOUND));
  EXPECT_EQ(value, u"");
}

}  // namespace

TEST_F(SessionContract, EnvironmentStringsExpandKnownNamesAndKeepUnknownOnes) {
  platform::System& system = machine().system();
  String expanded;
  const String source = u"%SystemRoot%\\system32|%TunaraNoSuchVariable%|%systemdrive%";
  // The returned count includes the terminating zero, so it is one more than the expanded length.
  std::uint32_t needed = system.ExpandEnvironmentStrings(source, expanded, 260);
  ASSERT_GT(needed, 0u);
  EXPECT_EQ(needed, expanded.size() + 1);
  String systemFolder = system.GetSystemDirectory();
  // The expected text assumes the system folder is %SystemRoot%\system32 and takes its first two
  // characters as the drive, e.g. "C:". The unknown variable stays as written, and the comparison
  // ignores case.
  String drive = systemFolder.substr(0, 2);
  String expected = systemFolder + u"|%TunaraNoSuchVariable%|" + drive;
  EXPECT_TRUE(std::equal(expanded.begin(), expanded.end(), expected.begin(), expected.end(),
                         [](char16_t a, char16_t b) { return std::towlower(a) == std::towlower(b); }))
      << TextToUtf8(expanded);

  String small = u"untouched";
  // A 4-slot buffer is too small. It returns the same needed count as before and leaves the string
  // untouched.
  EXPECT_EQ(system.ExpandEnvironmentStrings(source, small, 4), needed);
  EXPECT_EQ(small, u"untouched");
}
