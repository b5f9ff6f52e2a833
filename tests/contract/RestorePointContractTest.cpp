// SRSetRestorePointW as the program calls it, against the simulated library
// natively and against Wine's: the library is found in the system folder by
// full path, and a begun point that succeeds says so in its status and has
// a sequence number that ends it. A refusal may leave the status at 0 (Wine's
// library refuses every call so), which is why the program goes by the
// result first.
#include <gtest/gtest.h>

#include <algorithm>

#include "contract/RestorePointContract.h"
#include "system/RestorePointFunctions.h"

namespace {

TEST(RestorePointContract, BeginEitherGivesASequenceToEndOrFailsWithAReason) {
  auto target = MakeRestorePointContractTarget();
  platform::Modules& modules = target->modules();
  HModule library = modules.LoadModule(target->systemFolder() + u"\\srclient.dll");
  ASSERT_NE(library, HModule::Null);
  auto setRestorePoint =
      reinterpret_cast<restore::SetRestorePointFunction>(modules.FindExport(library, "SRSetRestorePointW"));
  ASSERT_NE(setRestorePoint, nullptr);

  restore::RestorePointInfo begin;
  begin.eventType = restore::BeginSystemChange;
  begin.restorePointType = restore::ModifySettings;
  std::u16string_view description = u"Tunara contract test";
  std::copy(description.begin(), description.end(), begin.description);
  restore::StateManagerStatus status;
  status.status = 0xFFFFFFFF;
  if (setRestorePoint(&begin, &status) != 0) {
    EXPECT_EQ(status.status, 0u);
    restore::RestorePointInfo end;
    end.eventType = restore::EndSystemChange;
    end.restorePointType = restore::ModifySettings;
    end.sequenceNumber = status.sequenceNumber;
    restore::StateManagerStatus ended;
    EXPECT_NE(setRestorePoint(&end, &ended), 0);
    EXPECT_EQ(ended.status, 0u);
  }
  EXPECT_TRUE(modules.ReleaseModule(library));
}

}  // namespace
