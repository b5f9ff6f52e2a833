// Where String meets wchar_t: both are UTF-16 on Windows, so the adapters
// only reinterpret, never convert.
#pragma once

#include <string>

#include "platform/Text.h"

namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Win32 adapters need a 16-bit wchar_t");

inline const wchar_t* Wide(const String& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline String FromWide(const wchar_t* text, size_t length) {
  return String(reinterpret_cast<const char16_t*>(text), length);
}

inline String FromWide(const std::wstring& text) { return FromWide(text.data(), text.size()); }

}  // namespace win32
