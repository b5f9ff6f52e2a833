/*
 * Tests VistaPowerManage, which loads three libraries from a given system folder, binds their
 * entry points and forwards power-plan calls to them. The tests run it against a simulated machine
 * whose modules and power plans they shape and inspect. The fixture installs that machine through
 * a ScopedMachine for the whole test, so code that takes no explicit module source, such as
 * Instance, still reaches the simulation. The tests check three things: a successful bind keeps
 * all three libraries loaded until the object is destroyed, any missing library or entry point
 * leaves nothing loaded, and the library's return codes come back unchanged.
 */
#include "system/PowerMgr.h"

#include <gtest/gtest.h>

#include "platform/WindowsConstants.h"
#include "sim/SimMachine.h"

namespace {

using rude::VistaPowerManage;
using sim::SimPowerPlans;

// These identifiers serve only as keys into the simulated plans. CompanionSetting is never added
// to any plan, so reads and writes of it fail.
constexpr Guid ProcessorSubgroup = {0x54533251, 0x82BE, 0x4824, {0x96, 0xC1, 0x47, 0xB6, 0x0B, 0x74, 0x0D, 0x00}};
constexpr Guid BoosterSetting = {0x6C2993B0, 0x8F48, 0x481F, {0xBC, 0xC6, 0x00, 0xDD, 0x27, 0x42, 0xAA, 0x06}};
constexpr Guid CompanionSetting = {0x7B224883, 0xB3CC, 0x4D79, {0x81, 0x9F, 0x83, 0x74, 0x15, 0x2C, 0xBE, 0x7C}};
constexpr HKey NoRootKey = HKey::Null;
// Library paths are built as this folder, a backslash and LibraryFileName, as the removal tests
// below do.
const String SystemFolder = u"C:\\Windows\\system32";

class PowerMgrTest : public testing::Test {
 protected:
  SimPowerPlans& plans() { return machine_.simPowerPlans(); }
  int loadedLibraries() { return machine_.simModules().LoadedCount(); }

  // machine_ is declared before installed_, so it is built first and destroyed last, outliving the
  // ScopedMachine that refers to it.
  sim::SimMachine machine_;
  platform::ScopedMachine installed_{machine_};
};

TEST_F(PowerMgrTest, BindsEverythingAndForwardsToThePowerProfileLibrary) {
  // The balanced plan gets an AC value of 0 and a default of 1, which the two reads below tell
  // apart.
  plans().AddSetting(SimPowerPlans::Balanced, ProcessorSubgroup, BoosterSetting, 0, 1);
  {
    // The inner scope ends the object's life before the last check, so the unloading in its
    // destructor can be observed.
    VistaPowerManage power(machine_.modules(), SystemFolder);
    ASSERT_TRUE(power.IsLoaded());
    EXPECT_EQ(loadedLibraries(), 3);

    Guid active{};
    EXPECT_EQ(power.PowerGetActiveScheme(NoRootKey, active), ERROR_SUCCESS);
    EXPECT_EQ(active, SimPowerPlans::Balanced);
    EXPECT_EQ(plans().UnfreedAllocations(), 0) << "the plan Windows allocated is handed back with LocalFree";

    // value starts at 7, so a read that left it untouched would be seen.
    std::uint32_t value = 7;
    EXPECT_EQ(power.PowerReadACValueIndex(NoRootKey, active, ProcessorSubgroup, BoosterSetting, value), ERROR_SUCCESS);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(power.PowerReadACDefaultIndex(NoRootKey, active, ProcessorSubgroup, BoosterSetting, value),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 1u);

    EXPECT_EQ(power.PowerWriteACValueIndex(NoRootKey, active, ProcessorSubgroup, BoosterSetting, 100), ERROR_SUCCESS);
    EXPECT_EQ(plans().AcValue(SimPowerPlans::Balanced, ProcessorSubgroup, BoosterSetting), 100u);

    EXPECT_EQ(power.PowerSetActiveScheme(NoRootKey, SimPowerPlans::PowerSaver), ERROR_SUCCESS);
    EXPECT_EQ(plans().ActivePlan(), SimPowerPlans::PowerSaver);
  }
  EXPECT_EQ(loadedLibraries(), 0) << "the object owns the libraries it loaded";
}

// CompanionSetting exists in no plan, and BoosterSetting used as a plan identifier names no plan.
// Every call returns ERROR_FILE_NOT_FOUND, while the output value keeps its 7 and the active plan
// stays balanced.
TEST_F(PowerMgrTest, PassesTheLibrarysErrorsThrough) {
  VistaPowerManage power(machine_.modules(), SystemFolder);
  ASSERT_TRUE(power.IsLoaded());
  std::uint32_t value = 7;
  EXPECT_EQ(power.PowerReadACValueIndex(NoRootKey, SimPowerPlans::Balanced, ProcessorSubgroup, CompanionSetting, value),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(power.PowerWriteACValueIndex(NoRootKey, BoosterSetting, ProcessorSubgroup, CompanionSetting, 1),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(power.PowerSetActiveScheme(NoRootKey, BoosterSetting), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(plans().ActivePlan(), SimPowerPlans::Balanced);
}

// Each entry point is removed in turn from a fresh machine that is passed explicitly. A loaded
// count of zero shows that libraries bound before the failing lookup were released too.
TEST(PowerMgr, AnyMissingEntryPointReleasesEveryLibrary) {
  for (const VistaPowerManage::EntryPoint& entry : VistaPowerManage::EntryPoints()) {
    SCOPED_TRACE(entry.name);
    sim::SimMachine machine;
    String library = SystemFolder + u"\\" + VistaPowerManage::LibraryFileName(entry.library);
    machine.simModules().RemoveExport(library, entry.name);

    VistaPowerManage power(machine.modules(), SystemFolder);
    EXPECT_FALSE(power.IsLoaded());
    EXPECT_EQ(machine.simModules().LoadedCount(), 0);
  }
}

// The three libraries are dropped one at a time, and whichever is missing, the ones loaded before
// it are unloaded again.
TEST(PowerMgr, AnyMissingLibraryReleasesTheOthers) {
  for (auto library : {VistaPowerManage::Library::PowerProfile, VistaPowerManage::Library::UserInterface,
                       VistaPowerManage::Library::Kernel}) {
    sim::SimMachine machine;
    machine.simModules().RemoveModule(SystemFolder + u"\\" +
                                      VistaPowerManage::LibraryFileName(library));

    VistaPowerManage power(machine.modules(), SystemFolder);
    EXPECT_FALSE(power.IsLoaded());
    EXPECT_EQ(machine.simModules().LoadedCount(), 0);
  }
}

TEST_F(PowerMgrTest, LoadsNothingByRelativePathWhenTheSystemFolderIsUnknown) {
  // Libraries planted at the root of the current drive must not be picked up.
  plans().RegisterLibraries(machine_.simModules(), u"");

  // An empty folder makes the constructor refuse, even though the simulation holds the libraries
  // under that empty folder.
  VistaPowerManage power(machine_.modules(), u"");
  EXPECT_FALSE(power.IsLoaded());
  EXPECT_EQ(loadedLibraries(), 0);
}

// Instance is bound once, against the machine installed when it is first called, so the check of
// three loaded libraries depends on this test reaching it first.
TEST_F(PowerMgrTest, InstanceIsBoundOnceAndKeptForTheProcess) {
  VistaPowerManage& first = VistaPowerManage::Instance();
  VistaPowerManage& second = VistaPowerManage::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(first.IsLoaded());
  EXPECT_EQ(loadedLibraries(), 3);
}

}  // namespace
