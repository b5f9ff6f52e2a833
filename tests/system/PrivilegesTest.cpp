/*
 * Tests RestartWindows and EnablePrivilege against a simulated session that records each privilege
 * change and restart request in a journal. On NT, RestartWindows is expected to enable
 * SeShutdownPrivilege, call ExitWindowsEx with flags chosen from its force mode, and then disable
 * the privilege again, even when enabling or the request fails. On a non-NT version it makes no
 * privilege calls at all.
 */
#include "system/Privileges.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

using PrivilegesTest = SimMachineTest;

TEST_F(PrivilegesTest, RestartHoldsTheShutdownPrivilegeOnlyAroundTheRequestWithTheFlagsOfItsForceMode) {
  // Modes 0, 1 and 2 map to a reboot alone, with EWX_FORCE and with EWX_FORCEIFHUNG. Mode 7 lies
  // outside that set, and its case fixes the flags passed for it.
  const std::pair<int, std::uint32_t> cases[] = {
      {0, EWX_REBOOT}, {1, EWX_REBOOT | EWX_FORCE}, {2, EWX_REBOOT | EWX_FORCEIFHUNG}, {7, 0x12}};
  for (auto [forceMode, flags] : cases) {
    // A fresh machine per case keeps journals and restart lists from mixing.
    sim::SimMachine machine;
    platform::ScopedMachine installed(machine);
    EXPECT_TRUE(RestartWindows(forceMode, 0));
    ASSERT_EQ(machine.simSession().RestartRequests().size(), 1u);
    EXPECT_EQ(machine.simSession().RestartRequests()[0].flags, flags);
    EXPECT_EQ(machine.journal().Entries(),
              (std::vector<std::string>{"AdjustTokenPrivileges SeShutdownPrivilege on",
                                        "ExitWindowsEx " + std::to_string(flags) + " 0",
                                        "AdjustTokenPrivileges SeShutdownPrivilege off"}));
    EXPECT_FALSE(machine.simSession().IsEnabled(u"SeShutdownPrivilege"));
    // Zero open handles shows that the token handle is closed after the privilege is dropped.
    EXPECT_EQ(machine.simSession().OpenHandleCount(), 0u);
  }
}

TEST_F(PrivilegesTest, WithoutTheShutdownPrivilegeNoRestartIsRequested) {
  // Without the privilege, enabling fails and no ExitWindowsEx call is made, yet the attempt to
  // switch it off is still journalled.
  machine_.simSession().RemovePrivilege(u"SeShutdownPrivilege");
  EXPECT_FALSE(RestartWindows(0, 0));
  EXPECT_TRUE(machine_.simSession().RestartRequests().empty());
  EXPECT_EQ(machine_.journal().Entries(),
            (std::vector<std::string>{"AdjustTokenPrivileges SeShutdownPrivilege on",
                                      "AdjustTokenPrivileges SeShutdownPrivilege off"}));
}

TEST_F(PrivilegesTest, ARefusedRestartStillDropsThePrivilege) {
  machine_.simSession().RefuseRestart();
  EXPECT_FALSE(RestartWindows(0, 0));
  EXPECT_FALSE(machine_.simSession().IsEnabled(u"SeShutdownPrivilege"));
}

TEST_F(PrivilegesTest, OutsideWindowsNTThereIsNoPrivilegeToEnable) {
  // VER_PLATFORM_WIN32_WINDOWS is not NT. Even with the privilege removed, the restart is
  // requested and no AdjustTokenPrivileges entry appears.
  machine_.simSystem().SetVersion({4, 10, 2222, VER_PLATFORM_WIN32_WINDOWS});
  EXPECT_FALSE(IsWindowsNT());
  machine_.simSession().RemovePrivilege(u"SeShutdownPrivilege");
  RestartWindows(0, 0);
  EXPECT_EQ(machine_.journal().Entries(), (std::vector<std::string>{"ExitWindowsEx 2 0"}));
}

// The token holds SeBackupPrivilege, lacks SeCreateTokenPrivilege, and SeMadeUpPrivilege is no
// known privilege. Once token access is denied, even the held one fails, and no handle is left
// open.
TEST_F(PrivilegesTest, EnablingFailsForATokenThatCannotBeOpenedOrAPrivilegeItLacks) {
  EXPECT_TRUE(EnablePrivilege(u"SeBackupPrivilege"));
  EXPECT_FALSE(EnablePrivilege(u"SeCreateTokenPrivilege"));
  EXPECT_FALSE(EnablePrivilege(u"SeMadeUpPrivilege"));
  machine_.simSession().DenyTokenAccess();
  EXPECT_FALSE(EnablePrivilege(u"SeBackupPrivilege"));
  EXPECT_EQ(machine_.simSession().OpenHandleCount(), 0u);
}

}  // namespace
