/*
 * Tests SetServiceRunning, which opens the service manager and the named service and changes the
 * start type and the run state only when the service is not already as asked. It then closes the
 * service handle before the manager handle and sleeps for one second. It returns 0 in every case
 * shown, including failures. The journal fixes the call order for each case.
 */
#include "system/ServiceControl.h"

#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"

namespace {

using ServiceControlTest = SimMachineTest;

TEST_F(ServiceControlTest, StopsAndDisablesARunningServiceOrStartsAndAutoStartsAStoppedOne) {
  struct Case {
    std::uint32_t startType, state;
    bool run;
    std::uint32_t expectedStartType, expectedState;
    std::vector<std::string> calls;
  };
  // Stopping disables the service before sending the stop control, and starting sets automatic
  // start before StartService. The journal prints the start type as a number.
  const Case cases[] = {
      {SERVICE_AUTO_START, SERVICE_RUNNING, false, SERVICE_DISABLED, SERVICE_STOPPED,
       {"ChangeServiceConfig WSearch start type 4", "ControlService WSearch 1", "CloseServiceHandle WSearch",
        "CloseServiceHandle", "Sleep 1000"}},
      {SERVICE_DISABLED, SERVICE_STOPPED, true, SERVICE_AUTO_START, SERVICE_RUNNING,
       {"ChangeServiceConfig WSearch start type 2", "StartService WSearch", "CloseServiceHandle WSearch",
        "CloseServiceHandle", "Sleep 1000"}},
      // Already as asked: the start type stays, and the pause is still made.
      {SERVICE_DEMAND_START, SERVICE_STOPPED, false, SERVICE_DEMAND_START, SERVICE_STOPPED,
       {"CloseServiceHandle WSearch", "CloseServiceHandle", "Sleep 1000"}},
      {SERVICE_DEMAND_START, SERVICE_RUNNING, true, SERVICE_DEMAND_START, SERVICE_RUNNING,
       {"CloseServiceHandle WSearch", "CloseServiceHandle", "Sleep 1000"}},
  };
  for (const Case& c : cases) {
    sim::SimMachine machine;
    platform::ScopedMachine installed(machine);
    machine.simServices().AddService(u"WSearch", c.startType, c.state);

    // The name is given in lower case while the service is registered as WSearch, and the lookup
    // still finds it.
    EXPECT_EQ(SetServiceRunning(u"wsearch", c.run), 0);
    auto service = machine.simServices().Find(u"WSearch");
    EXPECT_EQ(service->startType, c.expectedStartType);
    EXPECT_EQ(service->state, c.expectedState);
    EXPECT_EQ(machine.journal().Entries(), c.calls);
    // Both handles are closed whichever branch ran.
    EXPECT_EQ(machine.simServices().OpenHandleCount(), 0u);
  }
}

TEST_F(ServiceControlTest, AMissingServiceOrAClosedManagerChangesNothingButStillPauses) {
  // A missing service still returns 0 and still sleeps.
  EXPECT_EQ(SetServiceRunning(u"NoSuchService", true), 0);
  machine_.simServices().AddService(u"WSearch", SERVICE_AUTO_START, SERVICE_RUNNING);
  // With manager access denied, the running service stays running and no change call appears, only
  // the second pause.
  machine_.simServices().DenyManagerAccess();
  EXPECT_EQ(SetServiceRunning(u"WSearch", false), 0);
  EXPECT_EQ(machine_.simServices().Find(u"WSearch")->state, SERVICE_RUNNING);
  EXPECT_EQ(JournalOf({"Sleep", "ChangeServiceConfig", "ControlService"}),
            (std::vector<std::string>{"Sleep 1000", "Sleep 1000"}));
  EXPECT_EQ(machine_.simServices().OpenHandleCount(), 0u);
}

}  // namespace
