#include "system/ShellFiles.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

// Each path travelled in a 260-character buffer together with the two zeros
// that end the shell's path list.
constexpr size_t MaxShellPathLength = 258;
constexpr int ERROR_FILENAME_EXCED_RANGE = 206;
constexpr std::uint16_t QuietFlags = FOF_NOCONFIRMATION | FOF_SIMPLEPROGRESS | FOF_NOCONFIRMMKDIR;
const String ProgressTitle = u"Vexa SSD Brisko";

// One path followed by the list's double zero (c_str() adds the second).
String PathList(const String& path) { return path + u'\0'; }

bool FitsShellBuffer(const String& path) {
  return path.size() <= MaxShellPathLength && path.find(u'\0') == String::npos;
}

}  // namespace

int ShellFileOperation(const String& from, const String& to, std::uint32_t operation) {
  bool hasDestination = operation != FO_DELETE;
  if (!FitsShellBuffer(from) || (hasDestination && !FitsShellBuffer(to))) return ERROR_FILENAME_EXCED_RANGE;
  String fromList = PathList(from);
  String toList = PathList(to);
  return platform::TheMachine().shell().FileOperation(operation, fromList.c_str(),
                                                      hasDestination ? toList.c_str() : nullptr, QuietFlags,
                                                      ProgressTitle);
}

int ShellDeleteFiles(const String& path) { return ShellFileOperation(path, String(), FO_DELETE); }

int ShellCopyFiles(const String& from, const String& to) { return ShellFileOperation(from, to, FO_COPY); }

int ShellRenameFile(const String& from, const String& to) { return ShellFileOperation(from, to, FO_RENAME); }
