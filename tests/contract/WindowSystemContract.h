// What the window system contract suite needs: a window system whose windows
// can be made on the calling thread.
#pragma once

#include <memory>

#include "platform/WindowSystem.h"

class WindowSystemContractTarget {
 public:
  virtual ~WindowSystemContractTarget() = default;
  virtual platform::WindowSystem& windows() = 0;
};

std::unique_ptr<WindowSystemContractTarget> MakeWindowSystemContractTarget();
