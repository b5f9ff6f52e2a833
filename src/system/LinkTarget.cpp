/*
 * Reads where a directory link points by opening the link itself, fetching its reparse record and
 * parsing the record's little-endian bytes. Links are made by running mklink through cmd after
 * checking both paths. Each read of the record is bounded by both the bytes returned and the
 * record's stated length.
 */
#include "system/LinkTarget.h"

#include <algorithm>
#include <vector>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/ProgramRunner.h"

namespace {

// MAXIMUM_REPARSE_DATA_BUFFER_SIZE: every record fits whole.
constexpr std::size_t ReplySize = 16 * 1024;

// The reparse data buffer: tag, data length and a reserved word (the data
// length counts from byte 8), then the substitute name's offset and length,
// the print name's offset and length, and for a symbolic link a flags word;
// the path buffer follows.
constexpr std::size_t RecordHeaderSize = 8;
// Byte offsets from the start of the record.
constexpr std::size_t DataLengthOffset = 4;
constexpr std::size_t SubstituteNameOffsetAt = 8;
constexpr std::size_t SubstituteNameLengthAt = 10;
constexpr std::size_t PrintNameOffsetAt = 12;
constexpr std::size_t PrintNameLengthAt = 14;
constexpr std::size_t SymbolicLinkPathBuffer = 20;
constexpr std::size_t MountPointPathBuffer = 16;

const String NtPathPrefix = u"\\??\\";
const String NtUncPrefix = u"\\??\\UNC\\";

// Little-endian: the low byte comes first.
std::uint32_t Read16(const std::uint8_t* data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t Read32(const std::uint8_t* data, std::size_t at) {
  return Read16(data, at) | Read16(data, at + 2) << 16;
}

// The name at `offset` into the path buffer; false when it does not lie
// inside `end` or has an odd length.
bool ReadName(const std::uint8_t* data, std::size_t pathBuffer, std::size_t end, std::size_t offset,
              std::size_t length, String& name) {
  name.clear();
  // Example: path buffer 20, offset 0, length 8 covers bytes 20 to 27, so end must be at least 28.
  if (length % 2 != 0 || pathBuffer + offset + length > end) return false;
  for (std::size_t at = pathBuffer + offset; at < pathBuffer + offset + length; at += 2) {
    char16_t unit = static_cast<char16_t>(Read16(data, at));
    // A zero unit ends the name early and still counts as success.
    if (unit == 0) break;
    name += unit;
  }
  return true;
}

}  // namespace

String ParseReparseTarget(const std::uint8_t* data, std::size_t size) {
  // Fewer than 8 bytes cannot hold the tag and the data length.
  if (data == nullptr || size < RecordHeaderSize) return {};
  std::size_t pathBuffer = 0;
  switch (Read32(data, 0)) {
    case IO_REPARSE_TAG_SYMLINK:
      pathBuffer = SymbolicLinkPathBuffer;
      break;
    case IO_REPARSE_TAG_MOUNT_POINT:
      pathBuffer = MountPointPathBuffer;
      break;
    default:
      return {};
  }
  // Example: data length 30 with 16384 bytes read gives end 38.
  std::size_t end = std::min(size, RecordHeaderSize + Read16(data, DataLengthOffset));
  // This ensures the name fields, at bytes 8 to 15 or more, lie inside the readable bytes before
  // they are read.
  if (end < pathBuffer) return {};
  String name;
  if (!ReadName(data, pathBuffer, end, Read16(data, PrintNameOffsetAt), Read16(data, PrintNameLengthAt), name)) {
    return {};
  }
  if (!name.empty()) return name;
  if (!ReadName(data, pathBuffer, end, Read16(data, SubstituteNameOffsetAt), Read16(data, SubstituteNameLengthAt),
                name)) {
    return {};
  }
  if (name.compare(0, NtUncPrefix.size(), NtUncPrefix) == 0) return u"\\\\" + name.substr(NtUncPrefix.size());
  if (name.compare(0, NtPathPrefix.size(), NtPathPrefix) == 0) return name.substr(NtPathPrefix.size());
  return name;
}

String ReadLinkTarget(const String& path) {
  platform::FileSystem& files = platform::TheMachine().fileSystem();
  // The handle is closed through the file system when this function leaves.
  platform::HandleOwner<FileHandle, FileHandle::Invalid> link(
      [&files](FileHandle handle) { files.CloseHandle(handle); });
  // The link itself is opened, not its target; a folder needs backup semantics.
  files.CreateFile(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                   link.Receive());
  if (!link.IsValid()) return {};
  std::vector<std::uint8_t> reply(ReplySize);
  std::uint32_t returned = 0;
  long status = files.DeviceIoControl(link.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, reply.data(),
                                      static_cast<std::uint32_t>(reply.size()), returned);
  // With ERROR_MORE_DATA the returned bytes are still parsed; the count is clamped to the buffer.
  if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return {};
  return ParseReparseTarget(reply.data(), std::min<std::size_t>(returned, reply.size()));
}

bool IsSafeLinkPath(const String& path) {
  if (path.empty()) return false;
  return std::none_of(path.begin(), path.end(),
                      [](char16_t c) { return c < u' ' || c == u'%' || c == u'!' || c == u'"'; });
}

bool MakeDirectoryLink(const String& link, const String& target) {
  platform::FileSystem& files = platform::TheMachine().fileSystem();
  if (!IsSafeLinkPath(link) || !IsSafeLinkPath(target)) return false;
  // Anything already at the link path, file or folder, refuses the request.
  if (files.GetFileAttributes(link) != INVALID_FILE_ATTRIBUTES) return false;
  // The checks above keep quotes out of both paths, so each stays one quoted argument.
  RunProgram(u"cmd", u"/c mklink /d \"" + link + u"\" \"" + target + u"\"", true);
  std::uint32_t attributes = files.GetFileAttributes(link);
  // Success is judged only by the reparse attribute found afterwards.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
