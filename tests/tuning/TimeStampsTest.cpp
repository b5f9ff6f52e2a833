// The Timestamp row's two registry values: which states count as optimized,
// what a write leaves in each value and in which views, and that nothing
// missing is created.
#include "tuning/TimeStamps.h"

#include <optional>

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

// Holds LastAccess; Seed writes it in the default view only.
const String FileSystem = u"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
// Holds Interval; Seed creates this key and writes the interval in both the default and the 64-bit
// view.
const String Reliability = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Reliability";
const String LastAccess = u"NtfsDisableLastAccessUpdate";
const String Interval = u"TimeStampInterval";

class TimeStampsTest : public SimMachineTest {
 protected:
  sim::SimRegistry& registry() { return machine_.simRegistry(); }
  // Each value only when given; the keys themselves always exist.
  void Seed(std::optional<std::uint32_t> lastAccess, std::optional<std::uint32_t> interval) {
    registry().CreateKey(HKEY_LOCAL_MACHINE, FileSystem);
    registry().CreateKey(HKEY_LOCAL_MACHINE, Reliability);
    registry().CreateKey(HKEY_LOCAL_MACHINE, Reliability, KEY_WOW64_64KEY);
    if (lastAccess) registry().PutDword(HKEY_LOCAL_MACHINE, FileSystem, LastAccess, *lastAccess);
    if (interval) {
      registry().PutDword(HKEY_LOCAL_MACHINE, Reliability, Interval, *interval);
      registry().PutDword(HKEY_LOCAL_MACHINE, Reliability, Interval, *interval, KEY_WOW64_64KEY);
    }
  }
  // Reads the value as little-endian from its first four bytes: bytes 03 00 00 80 give 0x80000003,
  // shorter data leaves the high bytes zero, and a missing value gives nullopt.
  std::optional<std::uint32_t> Dword(const String& key, const String& name, std::uint32_t view = 0) {
    auto value = registry().FindValue(HKEY_LOCAL_MACHINE, key, name, view);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, REG_DWORD);
    std::uint32_t data = 0;
    for (std::size_t i = 0; i < 4 && i < value->data.size(); ++i) data |= std::uint32_t{value->data[i]} << (8 * i);
    return data;
  }
};

TEST_F(TimeStampsTest, OptimizedOnlyWhileLastAccessUpdatesAreOffAndTheIntervalIsZero) {
  // ReadTimestampState is false only for the four rows whose interval is 0 and whose last-access
  // value is missing or has bit 0 set; a nonzero or missing interval, or a value with bit 0 clear,
  // reads true.
  struct Case {
    std::optional<std::uint32_t> lastAccess;
    std::optional<std::uint32_t> interval;
    bool on;
  } cases[] = {
      {1, 0, false},
      {std::nullopt, 0, false},
      {0x80000001, 0, false},  // user-managed, disabled
      {0x80000003, 0, false},  // system-managed, disabled
      {0x80000002, 0, true},   // system-managed, updates on: no bit 0, not disabled
      {0x80000000, 0, true},   // user-managed, updates on
      {0, 0, true},
      {1, 1, true},
      {1, std::nullopt, true},
      {std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Both keys are deleted each round so that no value from the previous case survives; Seed
    // recreates them.
    registry().DeleteKey(HKEY_LOCAL_MACHINE, FileSystem);
    registry().DeleteKey(HKEY_LOCAL_MACHINE, Reliability);
    Seed(c.lastAccess, c.interval);
    // 0xDEAD marks a missing value in the failure message.
    EXPECT_EQ(ReadTimestampState(), c.on) << std::hex << c.lastAccess.value_or(0xDEAD) << " / "
                                          << c.interval.value_or(0xDEAD);
  }
}

TEST_F(TimeStampsTest, WritingSetsTheIntervalInBothViewsAndKeepsLastAccessUpdatesDisabled) {
  Seed(0, 1);
  // false writes interval 0 in both views and last access 1; true then writes interval 1 and
  // leaves last access at 1.
  WriteTimestampState(false);
  EXPECT_EQ(Dword(FileSystem, LastAccess), 1u);
  EXPECT_EQ(Dword(Reliability, Interval), 0u);
  EXPECT_EQ(Dword(Reliability, Interval, KEY_WOW64_64KEY), 0u);
  EXPECT_FALSE(ReadTimestampState());

  WriteTimestampState(true);
  EXPECT_EQ(Dword(FileSystem, LastAccess), 1u) << "disabled in both states";
  EXPECT_EQ(Dword(Reliability, Interval), 1u);
  EXPECT_EQ(Dword(Reliability, Interval, KEY_WOW64_64KEY), 1u);
  EXPECT_TRUE(ReadTimestampState());
}

TEST_F(TimeStampsTest, ASystemManagedValueKeepsItsFormWhenItAlreadyDisablesAndIsSetWhenItDoesNot) {
  // 0x80000003 already has bit 0 set and is kept as it is, while 0x80000002 lacks it and becomes a
  // plain 1, not 0x80000003.
  Seed(0x80000003, 1);
  WriteTimestampState(false);
  EXPECT_EQ(Dword(FileSystem, LastAccess), 0x80000003u);

  // Seed only overwrites the values here, since the keys already exist.
  Seed(0x80000002, 1);
  WriteTimestampState(false);
  EXPECT_EQ(Dword(FileSystem, LastAccess), 1u);
}

TEST_F(TimeStampsTest, MissingValuesAreNeverCreatedInEitherView) {
  Seed(std::nullopt, std::nullopt);
  // Only the 64-bit view has the interval: the default view decides.
  registry().PutDword(HKEY_LOCAL_MACHINE, Reliability, Interval, 1, KEY_WOW64_64KEY);
  WriteTimestampState(false);
  // A value the default view lacks is skipped, and the 1 in the 64-bit view is left as it was.
  EXPECT_EQ(Dword(FileSystem, LastAccess), std::nullopt);
  EXPECT_EQ(Dword(Reliability, Interval), std::nullopt);
  EXPECT_EQ(Dword(Reliability, Interval, KEY_WOW64_64KEY), 1u);

  registry().DeleteKey(HKEY_LOCAL_MACHINE, FileSystem);
  registry().DeleteKey(HKEY_LOCAL_MACHINE, Reliability);
  // With both keys deleted, writing does not create them, and the missing interval reads as true.
  WriteTimestampState(true);
  EXPECT_FALSE(registry().KeyExists(HKEY_LOCAL_MACHINE, FileSystem));
  EXPECT_TRUE(ReadTimestampState());
}

}  // namespace
