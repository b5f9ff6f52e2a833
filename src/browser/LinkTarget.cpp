#include "browser/LinkTarget.h"

#include <array>
#include <cstdint>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

constexpr std::size_t ReplySize = 2048;
// In the symbolic-link reparse record: the print name's length in bytes, and
// the path buffer, whose start is where mklink puts the print name.
constexpr std::size_t PrintNameLengthOffset = 14;
constexpr std::size_t PathBufferOffset = 20;

}  // namespace

String ReadLinkTarget(const String& path) {
  platform::FileSystem& files = platform::TheMachine().fileSystem();
  platform::HandleOwner<FileHandle, FileHandle::Invalid> link(
      [&files](FileHandle handle) { files.CloseHandle(handle); });
  // The link itself is opened, not its target; a folder needs backup semantics.
  files.CreateFile(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                   link.Receive());
  if (!link.IsValid()) return {};
  std::array<std::uint8_t, ReplySize> reply{};
  std::uint32_t returned = 0;
  // A record longer than the buffer still fills it, and the print name comes
  // first in it, so a partial reply can hold the whole name.
  long status =
      files.DeviceIoControl(link.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, reply.data(), ReplySize, returned);
  if ((status != ERROR_SUCCESS && status != ERROR_MORE_DATA) || returned > ReplySize) return {};
  std::size_t printNameLength = (reply[PrintNameLengthOffset] | reply[PrintNameLengthOffset + 1] << 8) / 2;
  String target;
  for (std::size_t at = PathBufferOffset; at + 1 < returned && target.size() < printNameLength; at += 2) {
    char16_t c = static_cast<char16_t>(reply[at] | reply[at + 1] << 8);
    if (c == 0) break;
    target += c;
  }
  return target;
}
