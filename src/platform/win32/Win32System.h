// Win32 adapter of the system port.
#pragma once

#include "platform/System.h"

namespace win32 {

// Final implementation of platform::System: every member below overrides a port call, so callers
// reach it through a platform::System reference or pointer.
class Win32System final : public platform::System {
 public:
  bool GetVersionEx(platform::OsVersion& version) override;
  String GetSystemDirectory() override;
  // UTF-16 and narrow-character forms of the same query, each filling a caller-supplied buffer
  // whose size comes with it.
  std::uint32_t GetModuleFileName(char16_t* buffer, std::uint32_t size) override;
  std::uint32_t GetModuleFileNameAnsi(char* buffer, std::uint32_t size) override;
  std::uint16_t GetSystemDefaultLangID() override;
  long CreateMutex(bool initialOwner, const String& name, MutexHandle& mutex) override;
  long CloseHandle(MutexHandle mutex) override;
  void Sleep(std::uint32_t milliseconds) override;
  String FormatErrorMessage(long error) override;
  std::uint32_t ExpandEnvironmentStrings(const String& source, String& expanded, std::uint32_t size) override;
  std::uint32_t GetEnvironmentVariableW(const String& name, String& value, std::uint32_t size) override;
  std::uint32_t GetLastError() override;
  void OutputDebugString(const String& text) override;
};

}  // namespace win32
