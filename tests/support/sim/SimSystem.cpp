#include "sim/SimSystem.h"

#include <algorithm>

#include "platform/WindowsConstants.h"
#include "sim/Windows1252.h"

namespace sim {
namespace {

// GetModuleFileName's rule: a path that does not fit is cut to size - 1
// characters, zero-terminated, and size is returned.
template <typename Unit, typename Text>
std::uint32_t CopyModulePath(const Text& path, Unit* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  std::uint32_t copied = static_cast<std::uint32_t>(std::min<size_t>(path.size(), size - 1));
  std::copy(path.begin(), path.begin() + copied, buffer);
  buffer[copied] = 0;
  return path.size() < size ? copied : size;
}

}  // namespace

bool SimSystem::GetVersionEx(platform::OsVersion& version) {
  version = version_;
  return true;
}

String SimSystem::GetSystemDirectory() { return u"C:\\Windows\\system32"; }

std::uint32_t SimSystem::GetModuleFileName(char16_t* buffer, std::uint32_t size) {
  return CopyModulePath(modulePath_, buffer, size);
}

std::uint32_t SimSystem::GetModuleFileNameAnsi(char* buffer, std::uint32_t size) {
  return CopyModulePath(Windows1252FromText(modulePath_), buffer, size);
}

long SimSystem::CreateMutex(bool, const String& name, MutexHandle& mutex) {
  bool existed = mutexReferences_.count(name) != 0;
  ++mutexReferences_[name];
  mutex = static_cast<MutexHandle>(nextHandle_);
  nextHandle_ += 4;
  mutexes_[mutex] = name;
  return existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
}

long SimSystem::CloseHandle(MutexHandle mutex) {
  auto found = mutexes_.find(mutex);
  if (found == mutexes_.end()) return ERROR_INVALID_HANDLE;
  if (--mutexReferences_[found->second] == 0) mutexReferences_.erase(found->second);
  mutexes_.erase(found);
  return ERROR_SUCCESS;
}

void SimSystem::Sleep(std::uint32_t milliseconds) {
  journal_.Add("Sleep " + std::to_string(milliseconds));
  slept_ += milliseconds;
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
  std::string number = "Error " + std::to_string(error);
  return String(number.begin(), number.end());
}

}  // namespace sim
