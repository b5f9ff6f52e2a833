// DLL loading as the program relies on it, against the simulation natively and
// against Wine.
#include <gtest/gtest.h>

#include "contract/ModulesContract.h"

namespace {

TEST(ModulesContract, LoadsByNameInAnyCaseAndFindsOnlyRealExports) {
  auto target = MakeModulesContractTarget();
  platform::Modules& modules = target->modules();

  HModule kernel = modules.LoadModule(u"KERNEL32.DLL");
  ASSERT_NE(kernel, HModule::Null);
  EXPECT_NE(modules.FindExport(kernel, "GetTickCount"), nullptr);
  EXPECT_EQ(modules.FindExport(kernel, "NoSuchExport"), nullptr);
  EXPECT_TRUE(modules.ReleaseModule(kernel));
}

TEST(ModulesContract, AMissingLibraryGivesANullHandle) {
  auto target = MakeModulesContractTarget();
  EXPECT_EQ(target->modules().LoadModule(u"TunaraNoSuchLibrary.dll"), HModule::Null);
}

TEST(ModulesContract, ProgramPathNamesAnExecutable) {
  auto target = MakeModulesContractTarget();
  String path = target->modules().ProgramPath();
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.substr(1, 2), u":\\");
  String extension = path.substr(path.size() - 4);
  for (char16_t& c : extension) c = c >= u'A' && c <= u'Z' ? c + 32 : c;
  EXPECT_EQ(extension, u".exe");
}

TEST(ModulesContract, SystemFolderIsAnAbsolutePathWithoutTrailingBackslash) {
  auto target = MakeModulesContractTarget();
  String folder = target->modules().SystemFolder();
  ASSERT_GT(folder.size(), 3u);
  EXPECT_EQ(folder.substr(1, 2), u":\\");
  EXPECT_NE(folder.back(), u'\\');
}

}  // namespace
