/*
 * Shows a message box with no owner window, using wide text and caption, and returns the pressed
 * button's ID, or 0 on failure.
 */
#include "platform/win32/Win32MessageBoxes.h"

#include "platform/win32/NativeWindows.h"

#include "platform/win32/WideText.h"

namespace win32 {

int Win32MessageBoxes::MessageBoxW(const String& text, const String& caption, std::uint32_t type) {
  return ::MessageBoxW(nullptr, Wide(text), Wide(caption), type);
}

}  // namespace win32
