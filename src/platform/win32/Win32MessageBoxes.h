// Win32 adapter of the message-box port.
#pragma once

#include "platform/MessageBoxes.h"

namespace win32 {

class Win32MessageBoxes final : public platform::MessageBoxes {
 public:
  int MessageBoxW(const String& text, const String& caption, std::uint32_t type) override;
};

}  // namespace win32
