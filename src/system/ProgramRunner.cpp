/*
 * Builds the command line "program parameters" and starts the tool by its full path in the system
 * folder without a console window, optionally waiting for it to end. The process handle is held by
 * an owner that closes it when RunProgram returns.
 */
#include "system/ProgramRunner.h"

#include <cstdio>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

// CreateProcessW's command line buffer held 512 characters with its zero.
constexpr size_t MaxCommandLineLength = 511;
// Milliseconds slept after every successful start, with or without waiting.
constexpr std::uint32_t StartPause = 200;
constexpr int Started = 0;
constexpr int NotStarted = 1;

}  // namespace

int RunProgram(const String& program, const String& parameters, bool wait) {
  platform::Machine& machine = platform::TheMachine();
  String commandLine = program + u" " + parameters;
  String systemFolder = machine.system().GetSystemDirectory();
  // The length is checked on the whole line, space included: a 500-character program with 11
  // characters of parameters makes 512 and is refused. An empty system folder leaves no path to
  // start from.
  if (commandLine.size() > MaxCommandLineLength || systemFolder.empty()) return NotStarted;

  platform::HandleOwner<ProcessHandle, ProcessHandle::Null> process(
      [&machine](ProcessHandle handle) { machine.processes().CloseHandle(handle); });
  long status = machine.processes().CreateProcess(systemFolder + u"\\" + program + u".exe", commandLine,
                                                  CREATE_NO_WINDOW, process.Receive());
  if (status != ERROR_SUCCESS) {
    // A GUI process has no console: the line is for a debugger's eyes only.
    std::printf("CreateProcess failed (%ld).\n", status);
    return NotStarted;
  }
  machine.system().Sleep(StartPause);
  if (wait) {
    // INFINITE: a tool that never ends blocks this call for good.
    machine.processes().WaitForSingleObject(process.Get(), INFINITE);
    std::uint32_t exitCode = 0;
    machine.processes().GetExitCodeProcess(process.Get(), exitCode);
  }
  return Started;
}
