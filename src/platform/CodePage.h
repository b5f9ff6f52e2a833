// Port: the system's ANSI code page, shaped like MultiByteToWideChar and
// WideCharToMultiByte with CP_ACP and no flags: characters the code page
// lacks become its default character.
#pragma once

#include "platform/Text.h"

namespace platform {

class CodePage {
 public:
  virtual ~CodePage() = default;
  virtual String AnsiToText(std::string_view bytes) = 0;
  virtual AnsiString TextToAnsi(std::u16string_view text) = 0;
};

}  // namespace platform
