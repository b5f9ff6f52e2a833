// Win32 adapter of the ANSI code page port.
#pragma once

#include "platform/CodePage.h"

namespace win32 {

class Win32CodePage final : public platform::CodePage {
 public:
  String AnsiToText(std::string_view bytes) override;
  AnsiString TextToAnsi(std::u16string_view text) override;
};

}  // namespace win32
