// Win32 adapter of the file-system port: each call maps onto its *W function.
#pragma once

#include "platform/FileSystem.h"

namespace win32 {

// Implements every platform::FileSystem call with no fields of its own, so one instance serves any
// number of callers.
class Win32FileSystem final : public platform::FileSystem {
 public:
  // Returns the last-error value rather than a success flag, and fills result even when the open
  // fails.
  long CreateFile(const String& path, std::uint32_t access, std::uint32_t share, std::uint32_t disposition,
                  std::uint32_t flagsAndAttributes, FileHandle& result) override;
  long ReadFile(FileHandle file, std::uint8_t* buffer, std::uint32_t size, std::uint32_t& read) override;
  long WriteFile(FileHandle file, const std::uint8_t* data, std::uint32_t size, std::uint32_t& written) override;
  long CloseHandle(FileHandle file) override;
  // Returns the raw attribute mask, INVALID_FILE_ATTRIBUTES when the path can't be queried, and
  // gives no status code.
  std::uint32_t GetFileAttributes(const String& path) override;
  long SetFileAttributes(const String& path, std::uint32_t attributes) override;
  long DeleteFile(const String& path) override;
  long MoveFile(const String& from, const String& to) override;
  long MoveFileEx(const String& from, const String& to, std::uint32_t flags) override;
  long CreateDirectory(const String& path) override;
  long RemoveDirectory(const String& path) override;
  long DeviceIoControl(FileHandle file, std::uint32_t code, const std::uint8_t* input, std::uint32_t inputSize,
                       std::uint8_t* output, std::uint32_t outputSize, std::uint32_t& returned) override;
  // FindFirstFile, FindNextFile and FindClose together make up one search over a single
  // FindHandle.
  long FindFirstFile(const String& pattern, FindHandle& handle, platform::FindData& data) override;
  long FindNextFile(FindHandle handle, platform::FindData& data) override;
  long FindClose(FindHandle handle) override;
};

}  // namespace win32
