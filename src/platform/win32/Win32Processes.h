// Win32 adapter of the process port.
#pragma once

#include "platform/Processes.h"

namespace win32 {

// Has no fields, and every handle from CreateProcess must reach CloseHandle once the caller has
// finished waiting and reading the exit code.
class Win32Processes final : public platform::Processes {
 public:
  long CreateProcess(const String& application, const String& commandLine, std::uint32_t flags,
                     ProcessHandle& process) override;
  std::uint32_t WaitForSingleObject(ProcessHandle process, std::uint32_t milliseconds) override;
  long GetExitCodeProcess(ProcessHandle process, std::uint32_t& exitCode) override;
  long CloseHandle(ProcessHandle process) override;
};

}  // namespace win32
