/*
 * Reads and replaces the browsers' profile files through the machine's file-system port. ReadAll
 * opens a file with the sharing mode it is given and collects it in 64 KiB reads.
 * ReadPreferenceFile turns a failure into a thrown "Cannot open" message, and ReadSharedFile turns
 * it into an empty result. WritePreferenceFile writes the content into a temporary file beside the
 * target with WriteNewFile and then moves it over the target. On either failure it deletes the
 * temporary file. Every thrown message ends with the system's text for the Win32 error code.
 */
#include "browser/PreferenceFile.h"

#include <algorithm>
#include <array>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/OperationError.h"

namespace {

using FileOwner = platform::HandleOwner<FileHandle, FileHandle::Invalid>;

// Ours alone, so an earlier attempt that died half-way is simply overwritten.
constexpr char16_t TemporarySuffix[] = u".tunara-new";
constexpr long ERROR_HANDLE_DISK_FULL = 39;
constexpr std::uint32_t ReadChunk = 64 * 1024;

platform::FileSystem& Files() { return platform::TheMachine().fileSystem(); }

// Each owner closes its handle through the port when it goes out of scope, so every early return
// in ReadAll and WriteNewFile releases the file.
FileOwner OwnerOf() {
  return FileOwner([](FileHandle handle) { Files().CloseHandle(handle); });
}

String SystemText(long error) { return platform::TheMachine().system().FormatErrorMessage(error); }

// Built by hand: a path may itself hold "%s".
[[noreturn]] void ThrowCannotOpen(const String& path, long error) {
  throw OperationError(u"Cannot open file \"" + path + u"\". " + SystemText(error));
}

[[noreturn]] void ThrowCannotCreate(const String& path, long error) {
  throw OperationError(u"Cannot create file \"" + path + u"\". " + SystemText(error));
}

long ReadAll(const String& path, std::uint32_t share, std::string& bytes) {
  FileOwner file = OwnerOf();
  long status = Files().CreateFile(path, GENERIC_READ, share, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, file.Receive());
  // The open call can report success and still leave no valid handle; the not-found code then
  // makes sure the caller sees a failure.
  if (!file.IsValid()) return status != ERROR_SUCCESS ? status : ERROR_FILE_NOT_FOUND;
  // Cleared so that bytes left in the caller's string do not end up in front of the file's
  // content.
  bytes.clear();
  std::array<std::uint8_t, ReadChunk> chunk;
  for (;;) {
    std::uint32_t read = 0;
    if (long error = Files().ReadFile(file.Get(), chunk.data(), ReadChunk, read)) return error;
    // A successful read of zero bytes marks the end of the file; a 100 KiB file takes reads of 64
    // KiB, 36 KiB and then 0.
    if (read == 0) return ERROR_SUCCESS;
    bytes.append(reinterpret_cast<const char*>(chunk.data()), read);
  }
}

// Writes the whole content into a fresh file; the Win32 error on failure.
long WriteNewFile(const String& path, std::string_view content) {
  FileOwner file = OwnerOf();
  long status = Files().CreateFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file.Receive());
  // As in ReadAll, an invalid handle always yields an error code, here access denied.
  if (!file.IsValid()) return status != ERROR_SUCCESS ? status : ERROR_ACCESS_DENIED;
  size_t done = 0;
  while (done < content.size()) {
    // Each call writes at most 64 KiB; 150,000 bytes go out as 65,536, 65,536 and 18,928 when
    // every call writes its whole part.
    std::uint32_t part = static_cast<std::uint32_t>(std::min<size_t>(content.size() - done, ReadChunk));
    std::uint32_t written = 0;
    if (long error = Files().WriteFile(file.Get(), reinterpret_cast<const std::uint8_t*>(content.data() + done),
                                       part, written)) {
      return error;
    }
    // A write that succeeds with nothing written would loop forever, so it counts as a full disk.
    if (written == 0) return ERROR_HANDLE_DISK_FULL;
    done += written;
  }
  return ERROR_SUCCESS;
}

}  // namespace

bool FileExists(const String& path) {
  std::uint32_t attributes = Files().GetFileAttributes(path);
  // A missing path and a folder both count as not existing.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadPreferenceFile(const String& path) {
  std::string bytes;
  if (long error = ReadAll(path, 0, bytes)) ThrowCannotOpen(path, error);
  return bytes;
}

std::optional<std::string> ReadSharedFile(const String& path) {
  std::string bytes;
  // Every failure gives the same empty result, so the error code is lost.
  if (ReadAll(path, FILE_SHARE_READ | FILE_SHARE_WRITE, bytes) != ERROR_SUCCESS) return std::nullopt;
  return bytes;
}

void WritePreferenceFile(const String& path, std::string_view content) {
  String temporary = path + TemporarySuffix;
  // Both read-only flags are cleared so that neither CREATE_ALWAYS on a leftover temporary file
  // nor the replacing move is refused; the results are ignored because either file may be missing.
  Files().SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
  Files().SetFileAttributes(temporary, FILE_ATTRIBUTE_NORMAL);
  // The message names the target path, not the temporary file the user never asked for.
  if (long error = WriteNewFile(temporary, content)) {
    Files().DeleteFile(temporary);
    ThrowCannotCreate(path, error);
  }
  // The call returns only once the move has reached the disk, so a completed call leaves the new
  // content in place.
  if (long error = Files().MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Files().DeleteFile(temporary);
    ThrowCannotCreate(path, error);
  }
}
