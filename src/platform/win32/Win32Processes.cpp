/*
 * Starts a program, waits on it, reads its exit code and closes its handle. CreateProcess returns
 * only the process handle, because it closes the thread handle at once; that process handle must
 * later be given to CloseHandle.
 */
#include "platform/win32/Win32Processes.h"

#include "platform/win32/NativeWindows.h"

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

HANDLE Native(ProcessHandle process) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(process)); }

}  // namespace

long Win32Processes::CreateProcess(const String& application, const String& commandLine, std::uint32_t flags,
                                   ProcessHandle& process) {
  // Cleared first so that a failed launch leaves the caller with a Null handle.
  process = ProcessHandle::Null;
  // CreateProcessW may write into the command line, so it gets its own copy.
  std::wstring mutableCommandLine(Wide(commandLine));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // No handles are inherited, and the child gets this process's environment and current directory.
  if (!CreateProcessW(Wide(application), mutableCommandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                      nullptr, &startup, &info)) {
    return static_cast<long>(GetLastError());
  }
  ::CloseHandle(info.hThread);
  process = static_cast<ProcessHandle>(reinterpret_cast<ULONG_PTR>(info.hProcess));
  return ERROR_SUCCESS;
}

std::uint32_t Win32Processes::WaitForSingleObject(ProcessHandle process, std::uint32_t milliseconds) {
  // Returns WAIT_OBJECT_0 once the process has exited, WAIT_TIMEOUT if it is still running, or
  // WAIT_FAILED.
  return ::WaitForSingleObject(Native(process), milliseconds);
}

long Win32Processes::GetExitCodeProcess(ProcessHandle process, std::uint32_t& exitCode) {
  DWORD code = 0;
  BOOL succeeded = ::GetExitCodeProcess(Native(process), &code);
  // While the process is still running, the code read back is STILL_ACTIVE.
  exitCode = code;
  return succeeded ? ERROR_SUCCESS : static_cast<long>(GetLastError());
}

long Win32Processes::CloseHandle(ProcessHandle process) {
  return ::CloseHandle(Native(process)) ? ERROR_SUCCESS : static_cast<long>(GetLastError());
}

}  // namespace win32
