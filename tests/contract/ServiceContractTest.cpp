// The service manager as the program meets it when a service is missing,
// against the simulation natively and against Wine's service manager.
#include "contract/MachineContractFixture.h"
#include "system/ServiceControl.h"

namespace {

using ServiceContract = MachineContractFixture;

TEST_F(ServiceContract, AMissingServiceIsReportedByNameAndSwitchingItChangesNothing) {
  platform::Services& services = machine().services();
  auto close = [&](ServiceHandle h) { services.CloseServiceHandle(h); };
  platform::HandleOwner<ServiceHandle, ServiceHandle::Null> manager(close), service(close);
  ASSERT_EQ(services.OpenSCManager(SC_MANAGER_ALL_ACCESS, manager.Receive()), ERROR_SUCCESS);
  EXPECT_EQ(services.OpenService(manager.Get(), u"TunaraNoSuchService", SC_MANAGER_ALL_ACCESS, service.Receive()),
            ERROR_SERVICE_DOES_NOT_EXIST);
  EXPECT_FALSE(service.IsValid());

  EXPECT_EQ(SetServiceRunning(u"TunaraNoSuchService", true), 0);
  EXPECT_EQ(services.OpenService(manager.Get(), u"TunaraNoSuchService", SC_MANAGER_ALL_ACCESS, service.Receive()),
            ERROR_SERVICE_DOES_NOT_EXIST);
}

}  // namespace
