// StateButton: the program's ready-made push button. Its four looks are PNG
// files of the skin folder "resource\" beside the executable that share a
// base name ("_n", "_d", "_o" and "_x" for normal, pressed, hovered and
// disabled), its caption is white Verdana lifted by a pixel, and it is
// placed, sized to its normal look and shown in one step.
#pragma once

#include <optional>

#include "gui/GsButton.h"

class StateButton : public gs::GsButton {
 public:
  // The base name may name a sub-folder ("Apply button\applybutton"). No
  // caption or hint leaves the button without one.
  StateButton(TWinControl* parent, const std::optional<String>& hint, const std::optional<String>& caption,
              const String& baseName, int top, int left, const TBitmap* background);
};
