// The real machine: every port backed by its Win32 adapter.
#pragma once

#include "platform/Machine.h"
#include "platform/win32/Win32Bitmaps.h"
#include "platform/win32/Win32Modules.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32TextRasterizer.h"

namespace win32 {

class Win32Machine final : public platform::Machine {
 public:
  platform::Registry& registry() override { return registry_; }
  platform::Modules& modules() override { return modules_; }
  platform::Bitmaps& bitmaps() override { return bitmaps_; }
  platform::TextRasterizer& textRasterizer() override { return textRasterizer_; }

 private:
  Win32Registry registry_;
  Win32Modules modules_;
  Win32Bitmaps bitmaps_;
  Win32TextRasterizer textRasterizer_;
};

}  // namespace win32
