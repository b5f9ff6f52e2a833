// A fresh simulated Windows machine for one test: 64-bit Windows running the
// program as a 32-bit process.
#pragma once

#include "platform/Machine.h"
#include "sim/FixedCellRasterizer.h"
#include "sim/SimBitmaps.h"
#include "sim/SimModules.h"
#include "sim/SimRegistry.h"

namespace sim {

class SimMachine final : public platform::Machine {
 public:
  platform::Registry& registry() override { return registry_; }
  SimRegistry& simRegistry() { return registry_; }
  platform::Modules& modules() override { return modules_; }
  SimModules& simModules() { return modules_; }
  platform::Bitmaps& bitmaps() override { return bitmaps_; }
  SimBitmaps& simBitmaps() { return bitmaps_; }
  platform::TextRasterizer& textRasterizer() override { return textRasterizer_; }

 private:
  SimRegistry registry_;
  SimModules modules_;
  SimBitmaps bitmaps_;
  FixedCellRasterizer textRasterizer_;
};

}  // namespace sim
