// Out of memory while listing RAM disks. This program replaces the global
// non-throwing array allocation, the one the list's record buffers come
// from, so that it can be made to fail; hence its own executable.
#include <gtest/gtest.h>

#include <new>

#include "platform/WindowsConstants.h"
#include "ramdisk/RamDiskQueries.h"
#include "sim/SimMachine.h"

namespace {
// Non-throwing array allocations that still succeed; negative: all do.
int allocationsBeforeFailure = -1;
}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (allocationsBeforeFailure == 0) return nullptr;
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  try {
    return ::operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

TEST(RamDiskOutOfMemory, ShowsTheMessageAndKeepsTheDrivesFoundSoFar) {
  sim::SimMachine machine;
  platform::ScopedMachine installed(machine);
  sim::SimRamDiskDriver& driver = machine.storage().InstallRamDiskDriver();
  driver.AddDevice(0, u'R');
  driver.AddDevice(1, u'S');
  driver.AddDevice(2, u'T');

  std::vector<String> drives;
  allocationsBeforeFailure = 1;
  ListRamDiskDrives(drives);
  allocationsBeforeFailure = -1;

  EXPECT_EQ(drives, std::vector<String>{u"R:"});
  const auto& shown = machine.simMessageBoxes().ShownBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"Memory allocation error.");
  EXPECT_EQ(shown[0].caption, u"Ram Disk Driver");
  EXPECT_EQ(shown[0].type, MB_ICONERROR);
  EXPECT_EQ(machine.storage().OpenHandleCount(), 0u);
}

}  // namespace
