/*
 * Converts between the system ANSI code page (CP_ACP) and UTF-16 String with the usual two calls:
 * the first asks only for the needed length, and the second converts into a buffer of exactly that
 * size.
 */
#include "platform/win32/Win32CodePage.h"

#include "platform/win32/NativeWindows.h"

#include <climits>

namespace win32 {

String Win32CodePage::AnsiToText(std::string_view bytes) {
  // The API counts in int, so empty input and input longer than INT_MAX both give an empty result.
  if (bytes.empty() || bytes.size() > INT_MAX) return {};
  int length = static_cast<int>(bytes.size());
  int needed = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  // The explicit length means no terminator is counted; if the first call fails, needed is 0 and
  // the result is empty.
  String text(static_cast<size_t>(needed), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(text.data()), needed);
  return text;
}

AnsiString Win32CodePage::TextToAnsi(std::u16string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  int length = static_cast<int>(text.size());
  auto wide = reinterpret_cast<const wchar_t*>(text.data());
  int needed = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  AnsiString bytes(static_cast<size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, bytes.data(), needed, nullptr, nullptr);
  return bytes;
}

}  // namespace win32
