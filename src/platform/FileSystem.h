// Port: files and folders as the program's portable code sees them, shaped
// like CreateFileW, ReadFile, WriteFile, CloseHandle, GetFileAttributesW,
// SetFileAttributesW, DeleteFileW, MoveFileW, CreateDirectoryW and
// RemoveDirectoryW, FindFirstFileW, FindNextFileW and FindClose. Calls that return BOOL in Win32 return the Win32 error
// code here (ERROR_SUCCESS when they succeed). Paths are full paths; names
// compare without case. A directory symbolic link is a folder with the
// reparse-point attribute: paths through it reach its target, while the calls
// on the link's own path (attributes, RemoveDirectoryW) act on the link.
#pragma once

#include <cstdint>

#include "platform/Handles.h"
#include "platform/Text.h"

namespace platform {

// The fields of WIN32_FIND_DATAW the program looks at.
struct FindData {
  std::uint32_t attributes = 0;
  String fileName;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The last error as CreateFileW leaves it: on success usually 0, but
  // ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS met an existing
  // file. `result` is FileHandle::Invalid on failure.
  virtual long CreateFile(const String& path, std::uint32_t access, std::uint32_t share,
                          std::uint32_t disposition, std::uint32_t flagsAndAttributes, FileHandle& result) = 0;
  virtual long ReadFile(FileHandle file, std::uint8_t* buffer, std::uint32_t size, std::uint32_t& read) = 0;
  virtual long WriteFile(FileHandle file, const std::uint8_t* data, std::uint32_t size,
                         std::uint32_t& written) = 0;
  virtual long CloseHandle(FileHandle file) = 0;

  // INVALID_FILE_ATTRIBUTES when the path does not exist.
  virtual std::uint32_t GetFileAttributes(const String& path) = 0;
  virtual long SetFileAttributes(const String& path, std::uint32_t attributes) = 0;
  virtual long DeleteFile(const String& path) = 0;
  // Never replaces an existing destination.
  virtual long MoveFile(const String& from, const String& to) = 0;
  // MoveFileExW: with MOVEFILE_REPLACE_EXISTING an existing file at `to` is
  // replaced in one step.
  virtual long MoveFileEx(const String& from, const String& to, std::uint32_t flags) = 0;
  // One level: the parent must exist.
  virtual long CreateDirectory(const String& path) = 0;
  virtual long RemoveDirectory(const String& path) = 0;

  // DeviceIoControl on a file or folder handle, for the file-system controls
  // (FSCTL_GET_REPARSE_POINT). `returned` is the number of bytes written to
  // `output`.
  virtual long DeviceIoControl(FileHandle file, std::uint32_t code, const std::uint8_t* input,
                               std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                               std::uint32_t& returned) = 0;

  // The entries of a folder matching the wildcard pattern's last part, "."
  // and ".." included below a drive's root, in no promised order. The first
  // gives ERROR_FILE_NOT_FOUND when nothing matches, the next
  // ERROR_NO_MORE_FILES at the end. Paths through links reach their targets.
  virtual long FindFirstFile(const String& pattern, FindHandle& handle, FindData& data) = 0;
  virtual long FindNextFile(FindHandle handle, FindData& data) = 0;
  virtual long FindClose(FindHandle handle) = 0;
};

}  // namespace platform
