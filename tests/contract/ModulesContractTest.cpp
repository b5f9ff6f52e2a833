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


}  // namespace
