/*
 * Stands in for the platform's system calls in tests, keeping every answer in memory. The
 * environment is one map keyed by case-folded name; the constructor seeds it, and both environment
 * queries read it. Named mutexes are counted per name, and each handle maps back to its name, so
 * CloseHandle can drop exactly one reference. Sleep journals and adds up each pause instead of
 * waiting. The buffer-sized queries follow the Windows return conventions for a buffer that is too
 * small.
 */
#include "sim/SimSystem.h"

#include <algorithm>

#include "platform/WindowsConstants.h"
#include "sim/CaseFolding.h"
#include "sim/Windows1252.h"

namespace sim {
namespace {

// GetModuleFileName's rule: a path that does not fit is cut to size - 1
// characters, zero-terminated, and size is returned.
template <typename Unit, typename Text>
std::uint32_t CopyModulePath(const Text& path, Unit* buffer, std::uint32_t size) {
  // With no room even for the terminator, nothing is written.
  if (size == 0) return 0;
  // For example, an 8-unit path with size 5 copies 4 units, writes the zero at index 4 and returns
  // 5; with size 9 it copies all 8 and returns 8.
  std::uint32_t copied = static_cast<std::uint32_t>(std::min<size_t>(path.size(), size - 1));
  std::copy(path.begin(), path.begin() + copied, buffer);
  buffer[copied] = 0;
  return path.size() < size ? copied : size;
}

}  // namespace

SimSystem::SimSystem(Journal& journal) : journal_(journal) {
  SetEnvironmentVariable(u"SystemRoot", u"C:\\Windows");
  SetEnvironmentVariable(u"windir", u"C:\\Windows");
  SetEnvironmentVariable(u"SystemDrive", u"C:");
  SetEnvironmentVariable(u"ProgramData", u"C:\\ProgramData");
}

void SimSystem::SetEnvironmentVariable(const String& name, const String& value) {
  // Because the key is folded, setting "PATH" after "Path" replaces the value rather than adding a
  // second entry.
  environment_[FoldCase(name)] = value;
}

bool SimSystem::GetVersionEx(platform::OsVersion& version) {
  version = version_;
  return true;
}

String SimSystem::GetSystemDirectory() { return u"C:\\Windows\\system32"; }

std::uint32_t SimSystem::GetModuleFileName(char16_t* buffer, std::uint32_t size) {
  return CopyModulePath(modulePath_, buffer, size);
}

std::uint32_t SimSystem::GetModuleFileNameAnsi(char* buffer, std::uint32_t size) {
  // The path is converted to Windows-1252 first, so counts and truncation apply to the converted
  // bytes.
  return CopyModulePath(Windows1252FromText(modulePath_), buffer, size);
}

// The ownership flag is ignored. Every call hands out a fresh handle and adds a reference, even
// when it reports ERROR_ALREADY_EXISTS.
long SimSystem::CreateMutex(bool, const String& name, MutexHandle& mutex) {
  // This is checked before the count is raised, so a name held only elsewhere also reports
  // ERROR_ALREADY_EXISTS.
  bool existed = mutexReferences_.count(name) != 0;
  ++mutexReferences_[name];
  // Handles start at 0x5000 and step by 4, so no two calls return the same handle.
  mutex = static_cast<MutexHandle>(nextHandle_);
  nextHandle_ += 4;
  mutexes_[mutex] = name;
  return existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
}

long SimSystem::CloseHandle(MutexHandle mutex) {
  auto found = mutexes_.find(mutex);
  if (found == mutexes_.end()) return ERROR_INVALID_HANDLE;
  // A reference added by HoldMutexElsewhere keeps the count above zero, so the name still exists
  // after our last close.
  if (--mutexReferences_[found->second] == 0) mutexReferences_.erase(found->second);
  mutexes_.erase(found);
  return ERROR_SUCCESS;
}

void SimSystem::Sleep(std::uint32_t milliseconds) {
  // The hook runs after the pause is journalled and counted, so it sees both.
  journal_.Add("Sleep " + std::to_string(milliseconds));
  slept_ += milliseconds;
  if (sleepHook_) sleepHook_(milliseconds);
}

std::uint32_t SimSystem::ExpandEnvironmentStrings(const String& source, String& expanded, std::uint32_t size) {
  String result;
  size_t at = 0;
  // For example, in "%A%B%" with A unknown and B known, the first pass appends "%A" and restarts
  // at index 2, where that '%' opens the name B.
  while (at < source.size()) {
    size_t open = source.find(u'%', at);
    size_t close = open == String::npos ? String::npos : source.find(u'%', open + 1);
    if (close == String::npos) {
      result += source.substr(at);
      break;
    }
    auto known = environment_.find(FoldCase(source.substr(open + 1, close - open - 1)));
    if (known == environment_.end()) {
      // An unknown name stays, and its closing mark may open the next one.
      result += source.substr(at, close - at);
      at = close;
    } else {
      result += source.substr(at, open - at) + known->second;
      at = close + 1;
    }
  }
  // The needed count includes the terminator. For example, a 10-unit result needs 11, and with
  // size 10 `expanded` is left untouched.
  std::uint32_t needed = static_cast<std::uint32_t>(result.size() + 1);
  if (needed <= size) expanded = result;
  return needed;
}

std::uint32_t SimSystem::GetEnvironmentVariableW(const String& name, String& value, std::uint32_t size) {
  auto found = environment_.find(FoldCase(name));
  if (found == environment_.end()) {
    // lastError_ is written only on this path, never on success.
    lastError_ = ERROR_ENVVAR_NOT_FOUND;
    if (size > 0) value.clear();
    return 0;
  }
  const String& text = found->second;
  // For example, the value "C:" with size 2 returns 3 and leaves `value` alone; with size 3 it
  // stores "C:" and returns 2.
  if (text.size() >= size) return static_cast<std::uint32_t>(text.size() + 1);
  value = text;
  return static_cast<std::uint32_t>(text.size());
}

String SimSystem::FormatErrorMessage(long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return u"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
      return u"The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
      return u"Access is denied.";
    case ERROR_SHARING_VIOLATION:
      return u"The process cannot access the file because it is being used by another process.";
  }
  // Other codes come back as, for example, "Error 42", widened character by character.
  std::string number = "Error " + std::to_string(error);
  return String(number.begin(), number.end());
}

}  // namespace sim
