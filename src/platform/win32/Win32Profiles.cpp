/*
 * Reads and writes INI-file values through the ANSI private-profile functions, passing the
 * caller's buffers and strings straight through.
 */
#include "platform/win32/Win32Profiles.h"

#include "platform/win32/NativeWindows.h"

namespace win32 {

std::uint32_t Win32Profiles::GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                                     char* buffer, std::uint32_t size, const AnsiString& path) {
  // Returns the number of characters copied, not counting the terminator; a value that doesn't fit
  // is cut to size minus one characters.
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, path.c_str());
}

bool Win32Profiles::WritePrivateProfileString(const char* section, const char* key, const char* value,
                                              const AnsiString& path) {
  return WritePrivateProfileStringA(section, key, value, path.c_str()) != FALSE;
}

}  // namespace win32
