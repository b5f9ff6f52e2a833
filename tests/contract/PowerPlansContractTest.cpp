// The power-plan functions as the program calls them, against the simulated
// library natively and against Wine's. Wine's library lacks most of them; a
// test that needs a missing one skips and says so.
#include <gtest/gtest.h>

#include "contract/PowerPlansContract.h"
#include "platform/WindowsConstants.h"
#include "system/PowerFunctions.h"

namespace {

// Returned by a stubbed export; the active-plan test skips on it instead of failing, since the
// export exists but does nothing.
constexpr long ERROR_CALL_NOT_IMPLEMENTED = 120;
// Only MadeUpSetting has to be absent from the plan: the read test expects ERROR_FILE_NOT_FOUND
// for this subgroup and setting pair.
constexpr Guid ProcessorSubgroup = {0x54533251, 0x82BE, 0x4824, {0x96, 0xC1, 0x47, 0xB6, 0x0B, 0x74, 0x0D, 0x00}};
constexpr Guid MadeUpSetting = {0x0B5D8C3E, 0x1A2B, 0x4C3D, {0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}};

class PowerPlansContract : public testing::Test {
 protected:
  // Both libraries are loaded by full path from the target's system folder. If an ASSERT here
  // stops the test, TearDown still runs and releases only the handles that did load.
  void SetUp() override {
    powerProfile_ = modules().LoadModule(target_->systemFolder() + u"\\Powrprof.dll");
    kernel_ = modules().LoadModule(target_->systemFolder() + u"\\kernel32.dll");
    ASSERT_NE(powerProfile_, HModule::Null);
    ASSERT_NE(kernel_, HModule::Null);
  }
  void TearDown() override {
    if (powerProfile_ != HModule::Null) modules().ReleaseModule(powerProfile_);
    if (kernel_ != HModule::Null) modules().ReleaseModule(kernel_);
  }

  platform::Modules& modules() { return target_->modules(); }
  // Looks up an export of the power-profile library and casts it to the given function-pointer
  // type. A missing export comes back as a null pointer, and each test checks for that before
  // calling so it can skip with a reason.
  template <typename Function>
  Function PowerFunction(const char* name) {
    return reinterpret_cast<Function>(modules().FindExport(powerProfile_, name));
  }
  // LocalFree is taken from the loaded kernel library through the same module port. It frees the
  // plan identifiers that PowerGetActiveScheme hands to the caller.
  rude::LocalFreeFunction LocalFree() {
    return reinterpret_cast<rude::LocalFreeFunction>(modules().FindExport(kernel_, "LocalFree"));
  }

  // Made in the member initialiser, so modules() already works when SetUp runs.
  std::unique_ptr<PowerPlansContractTarget> target_ = MakePowerPlansContractTarget();
  HModule powerProfile_ = HModule::Null;
  HModule kernel_ = HModule::Null;
};

// Reads the active plan, copies it and frees the returned identifier. It then makes the copy
// active again and checks that a second read gives the same plan.
TEST_F(PowerPlansContract, ActivePlanIsAllocatedForTheCallerAndCanBeMadeActiveAgain) {
  auto getActive = PowerFunction<rude::PowerGetActiveSchemeFunction>("PowerGetActiveScheme");
  auto setActive = PowerFunction<rude::PowerSetActiveSchemeFunction>("PowerSetActiveScheme");
  if (!getActive || !setActive) GTEST_SKIP() << "this power-profile library lacks PowerGet/SetActiveScheme";

  Guid* allocated = nullptr;
  std::uint32_t result = getActive(HKey::Null, &allocated);
  if (result == ERROR_CALL_NOT_IMPLEMENTED) GTEST_SKIP() << "PowerGetActiveScheme is not implemented here";
  ASSERT_EQ(result, ERROR_SUCCESS);
  ASSERT_NE(allocated, nullptr);
  Guid active = *allocated;
  // LocalFree returns null when it succeeds. A non-null return means the identifier was not memory
  // that LocalFree can free.
  EXPECT_EQ(LocalFree()(allocated), nullptr) << "the plan identifier is LocalAlloc memory";

  EXPECT_EQ(setActive(HKey::Null, &active), ERROR_SUCCESS);
  // This read allocates a fresh identifier, which the test frees after the comparison.
  ASSERT_EQ(getActive(HKey::Null, &allocated), ERROR_SUCCESS);
  EXPECT_EQ(*allocated, active);
  LocalFree()(allocated);
}

TEST_F(PowerPlansContract, ReadingASettingThePlanDoesNotHaveFails) {
  auto getActive = PowerFunction<rude::PowerGetActiveSchemeFunction>("PowerGetActiveScheme");
  auto readValue = PowerFunction<rude::PowerReadACIndexFunction>("PowerReadACValueIndex");
  auto readDefault = PowerFunction<rude::PowerReadACIndexFunction>("PowerReadACDefaultIndex");
  if (!getActive || !readValue || !readDefault) {
    GTEST_SKIP() << "this power-profile library lacks PowerReadACValueIndex or PowerReadACDefaultIndex";
  }
  Guid* allocated = nullptr;
  ASSERT_EQ(getActive(HKey::Null, &allocated), ERROR_SUCCESS);
  Guid active = *allocated;
  LocalFree()(allocated);

  // Seeded with 7 so the last check can show that both failing reads left the output untouched.
  std::uint32_t value = 7;
  EXPECT_EQ(readValue(HKey::Null, &active, &ProcessorSubgroup, &MadeUpSetting, &value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(readDefault(HKey::Null, &active, &ProcessorSubgroup, &MadeUpSetting, &value), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value, 7u);
}

}  // namespace
