// Port: the plain Windows message box, for the few messages the program
// shows outside its own skinned dialogs.
#pragma once

#include <cstdint>

#include "platform/Text.h"

namespace platform {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // MessageBoxW with no owner window; the result is the button chosen.
  virtual int MessageBoxW(const String& text, const String& caption, std::uint32_t type) = 0;
};

}  // namespace platform
