#include "system/ExecutableFolder.h"

#include <vector>

#include "platform/Machine.h"

namespace {

constexpr std::uint32_t FirstBufferLength = 128;
// Beyond the longest path Windows allows: a port that keeps filling the
// buffer is not followed for ever.
constexpr std::uint32_t LongestBufferLength = 65536;

// GetModuleFileName cuts a path that does not fit and returns the buffer's
// size, so the buffer doubles until the returned length is shorter.
template <typename Unit, typename Get>
std::basic_string<Unit> ModulePath(Get get) {
  for (std::uint32_t size = FirstBufferLength; size <= LongestBufferLength; size *= 2) {
    std::vector<Unit> buffer(size);
    std::uint32_t length = get(buffer.data(), size);
    if (length < size) return std::basic_string<Unit>(buffer.data(), length);
  }
  return {};
}

template <typename Text>
Text FolderOf(const Text& path) {
  size_t last = path.rfind(typename Text::value_type('\\'));
  return last == Text::npos ? Text() : path.substr(0, last + 1);
}

}  // namespace

String ExecutableFolder() {
  platform::System& system = platform::TheMachine().system();
  return FolderOf(ModulePath<char16_t>(
      [&](char16_t* buffer, std::uint32_t size) { return system.GetModuleFileName(buffer, size); }));
}

AnsiString ExecutableFolderAnsi() {
  platform::System& system = platform::TheMachine().system();
  return FolderOf(
      ModulePath<char>([&](char* buffer, std::uint32_t size) { return system.GetModuleFileNameAnsi(buffer, size); }));
}
