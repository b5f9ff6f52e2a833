/*
 * Models program starts against the simulated file system. CreateProcess journals and records each
 * request, applies any injected failure, requires the application file to exist, then runs the
 * program at once through Run and keeps its command line and exit code under a new handle. Wait,
 * exit-code and close calls only look that record up and journal, and CloseHandle removes it.
 * Program names are compared after ProgramName upper-cases them, and Arguments splits command
 * lines so the PowerCfg and cmd handlers see unquoted words.
 */
#include "sim/SimProcesses.h"

#include "platform/WindowsConstants.h"
#include "sim/CaseFolding.h"

namespace sim {
namespace {

// The exit code the simulated tools give for arguments they do not understand or for an action
// that fails.
constexpr std::uint32_t ToolFailed = 1;

// Splits a command line into arguments the way the tools read theirs:
// blanks separate, double quotes group and are dropped.
std::vector<String> Arguments(const String& commandLine) {
  std::vector<String> arguments;
  String current;
  bool quoted = false, any = false;
  // For example, "C:\My Tools\cmd.exe" /c exit 3 gives four arguments, the first still holding its
  // blank. A bare "" gives one empty argument because `any` marks that a word was begun.
  for (char16_t unit : commandLine) {
    if (unit == u'"') {
      quoted = !quoted;
      any = true;
    } else if ((unit == u' ' || unit == u'\t') && !quoted) {
      if (any) arguments.push_back(current);
      current.clear();
      any = false;
    } else {
      current += unit;
      any = true;
    }
  }
  if (any) arguments.push_back(current);
  return arguments;
}

String ProgramName(const String& application) {
  // Strips the folder (either separator) and a case-insensitive .exe, then upper-cases:
  // "C:\Windows\System32\PowerCfg.EXE" becomes "POWERCFG". A name of exactly ".exe" keeps it,
  // since the size must exceed 4.
  String name = application.substr(application.find_last_of(u"\\/") + 1);
  if (name.size() > 4 && SameName(name.substr(name.size() - 4), u".exe")) name.resize(name.size() - 4);
  return FoldCase(name);
}

}  // namespace

// Keyed by the folded name so the lookup in CreateProcess ignores case.
void SimProcesses::FailToStart(const String& program, long error) { failures_[FoldCase(program)] = error; }

long SimProcesses::CreateProcess(const String& application, const String& commandLine, std::uint32_t flags,
                                 ProcessHandle& process) {
  process = ProcessHandle::Null;
  // Recorded before any check, so even a start that fails appears in the journal and in Starts().
  journal_.Add("CreateProcess " + TextToUtf8(application) + " | " + TextToUtf8(commandLine));
  starts_.push_back({application, commandLine, flags});
  String program = ProgramName(application);
  // An injected failure wins even when the application file is missing.
  if (auto failure = failures_.find(program); failure != failures_.end()) return failure->second;
  std::uint32_t attributes = files_.GetFileAttributes(application);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return ERROR_FILE_NOT_FOUND;
  process = static_cast<ProcessHandle>(nextHandle_);
  nextHandle_ += 4;
  // The program has already ended here; its exit code is stored for GetExitCodeProcess.
  running_[process] = {commandLine, Run(program, commandLine)};
  return ERROR_SUCCESS;
}

std::uint32_t SimProcesses::Run(const String& program, const String& commandLine) {
  std::vector<String> arguments = Arguments(commandLine);
  // The first argument is the program's own name and is dropped. Programs other than PowerCfg and
  // cmd end with 0.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  if (program == u"POWERCFG") return RunPowerCfg(arguments);
  if (program == u"CMD") return RunCmd(arguments);
  return 0;
}

std::uint32_t SimProcesses::RunPowerCfg(const std::vector<String>& arguments) {
  // Needs exactly two arguments, such as "-h off". Anything else, extra words included, fails
  // without touching hibernation.
  if (arguments.size() != 2 || !(SameName(arguments[0], u"-h") || SameName(arguments[0], u"/h"))) return ToolFailed;
  if (SameName(arguments[1], u"on")) {
    hibernationEnabled_ = true;
  } else if (SameName(arguments[1], u"off")) {
    hibernationEnabled_ = false;
  } else {
    return ToolFailed;
  }
  return 0;
}

std::uint32_t SimProcesses::RunCmd(const std::vector<String>& arguments) {
  if (arguments.size() < 2 || !SameName(arguments[0], u"/c")) return ToolFailed;
  // "exit" with no number gives 0, "exit 3" gives 3, and "exit 3a" gives ToolFailed.
  if (SameName(arguments[1], u"exit")) {
    std::uint32_t code = 0;
    if (arguments.size() > 2) {
      for (char16_t digit : arguments[2]) {
        if (digit < u'0' || digit > u'9') return ToolFailed;
        code = code * 10 + (digit - u'0');
      }
    }
    return code;
  }
  // arguments[3] is the link and arguments[4] the target, both already without quotes; a
  // file-system error becomes ToolFailed.
  if (arguments.size() == 5 && SameName(arguments[1], u"mklink") && SameName(arguments[2], u"/d")) {
    return files_.MakeDirectoryLink(arguments[3], arguments[4]) == ERROR_SUCCESS ? 0 : ToolFailed;
  }
  if (arguments.size() == 5 && SameName(arguments[1], u"mklink") && SameName(arguments[2], u"/j")) {
    return files_.MakeJunction(arguments[3], arguments[4]) == ERROR_SUCCESS ? 0 : ToolFailed;
  }
  return ToolFailed;
}

std::uint32_t SimProcesses::WaitForSingleObject(ProcessHandle process, std::uint32_t milliseconds) {
  auto found = running_.find(process);
  // The process has already ended, so the wait reports it signalled at once and the timeout is
  // only journaled.
  if (found == running_.end()) return WAIT_FAILED;
  journal_.Add("WaitForSingleObject " + TextToUtf8(found->second.commandLine) + " " + std::to_string(milliseconds));
  return WAIT_OBJECT_0;
}

long SimProcesses::GetExitCodeProcess(ProcessHandle process, std::uint32_t& exitCode) {
  auto found = running_.find(process);
  if (found == running_.end()) return ERROR_INVALID_HANDLE;
  journal_.Add("GetExitCodeProcess " + TextToUtf8(found->second.commandLine));
  exitCode = found->second.exitCode;
  return ERROR_SUCCESS;
}

long SimProcesses::CloseHandle(ProcessHandle process) {
  auto found = running_.find(process);
  if (found == running_.end()) return ERROR_INVALID_HANDLE;
  journal_.Add("CloseHandle " + TextToUtf8(found->second.commandLine));
  // After this the handle is unknown, so later calls with it give ERROR_INVALID_HANDLE or
  // WAIT_FAILED.
  running_.erase(found);
  return ERROR_SUCCESS;
}

}  // namespace sim
