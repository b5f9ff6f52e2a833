// Port: starting programs and waiting for them, shaped like CreateProcessW,
// WaitForSingleObject, GetExitCodeProcess and CloseHandle. Calls return the
// Win32 error code, ERROR_SUCCESS when they succeeded.
#pragma once

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Text.h"

namespace platform {

class Processes {
 public:
  virtual ~Processes() = default;

  // CreateProcessW(application, commandLine, no security, no inherited
  // handles, flags, our environment and folder, a zeroed STARTUPINFOW). The
  // application is a full path, so nothing is searched for. The thread handle
  // is not handed out; the process handle is the caller's to close.
  virtual long CreateProcess(const String& application, const String& commandLine, std::uint32_t flags,
                             ProcessHandle& process) = 0;
  // WAIT_OBJECT_0 when the process has ended.
  virtual std::uint32_t WaitForSingleObject(ProcessHandle process, std::uint32_t milliseconds) = 0;
  virtual long GetExitCodeProcess(ProcessHandle process, std::uint32_t& exitCode) = 0;
  virtual long CloseHandle(ProcessHandle process) = 0;
};

}  // namespace platform
