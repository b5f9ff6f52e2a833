// Port: what kernel32 tells and does for the whole process besides files:
// the Windows version, the system folder, the module's own path, the system
// language, named mutexes, pauses and the environment. Shaped like
// GetVersionExW, GetSystemDirectoryW, GetModuleFileNameW/A,
// GetSystemDefaultLangID, CreateMutexW, CloseHandle, Sleep,
// ExpandEnvironmentStringsW, GetEnvironmentVariableW and GetLastError.
#pragma once

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Text.h"

namespace platform {

// The fields of OSVERSIONINFOW the program looks at.
struct OsVersion {
  std::uint32_t majorVersion = 0;
  std::uint32_t minorVersion = 0;
  std::uint32_t buildNumber = 0;
  std::uint32_t platformId = 0;
};

class System {
 public:
  virtual ~System() = default;

  // GetVersionExW with an OSVERSIONINFOW of 276 bytes; false if it failed.
  virtual bool GetVersionEx(OsVersion& version) = 0;
  // The system folder without a trailing backslash; empty if the call failed.
  virtual String GetSystemDirectory() = 0;
  // GetModuleFileName(no module, buffer, size): the length copied. A path that
  // does not fit is cut to size - 1 characters and size is returned.
  virtual std::uint32_t GetModuleFileName(char16_t* buffer, std::uint32_t size) = 0;
  virtual std::uint32_t GetModuleFileNameAnsi(char* buffer, std::uint32_t size) = 0;
  virtual std::uint16_t GetSystemDefaultLangID() = 0;
  // CreateMutexW(no security, initialOwner, name), then the last error:
  // ERROR_ALREADY_EXISTS, with a valid handle, when the mutex was there before.
  virtual long CreateMutex(bool initialOwner, const String& name, MutexHandle& mutex) = 0;
  virtual long CloseHandle(MutexHandle mutex) = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // FormatMessageW from the system's table for a Win32 error code, without
  // the line break it ends with.
  virtual String FormatErrorMessage(long error) = 0;
  // ExpandEnvironmentStringsW(source, buffer of `size` units): the units the
  // expansion needs with its zero, 0 on failure. `expanded` holds the text
  // only when that fits in `size`. Unknown variables stay as written.
  virtual std::uint32_t ExpandEnvironmentStrings(const String& source, String& expanded, std::uint32_t size) = 0;
  // GetEnvironmentVariableW(name, buffer of `size` units): the units copied
  // without the zero or, when the value does not fit, the units it needs with
  // its zero. A missing variable gives 0 and the last error
  // ERROR_ENVVAR_NOT_FOUND. `value` is set only when the result is below
  // `size`: to the value, or empty for a missing variable.
  virtual std::uint32_t GetEnvironmentVariableW(const String& name, String& value, std::uint32_t size) = 0;
  // The thread's last error: why GetEnvironmentVariableW, the one call of
  // this port that fails through it, failed.
  virtual std::uint32_t GetLastError() = 0;
  // OutputDebugStringW: a line for an attached debugger.
  virtual void OutputDebugString(const String& text) = 0;
};

}  // namespace platform
