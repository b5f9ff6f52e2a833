// Simulated message boxes: each one shown is recorded and answered with OK.
#pragma once

#include <vector>

#include "platform/MessageBoxes.h"

namespace sim {

class SimMessageBoxes final : public platform::MessageBoxes {
 public:
  struct Shown {
    String text;
    String caption;
    std::uint32_t type;
  };
  static constexpr int IDOK = 1;

  int MessageBoxW(const String& text, const String& caption, std::uint32_t type) override {
    shown_.push_back({text, caption, type});
    return IDOK;
  }
  const std::vector<Shown>& ShownBoxes() const { return shown_; }

 private:
  std::vector<Shown> shown_;
};

}  // namespace sim
