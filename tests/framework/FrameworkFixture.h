// A fresh simulated machine with the headless window system and an
// initialized application, for the tests of the component framework.
#pragma once

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "headless/HeadlessWindowSystem.h"
#include "platform/Machine.h"
#include "sim/SimMachine.h"

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() { application.Initialize(); }

  headless::HeadlessWindowSystem& windows() { return machine.headlessWindows(); }

  sim::SimMachine machine;
  platform::ScopedMachine installed{machine};
  TApplication application;
};
