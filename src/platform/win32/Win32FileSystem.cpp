/*
 * Adapts the portable file-system port onto the wide-character Win32 file calls. Each method
 * widens its strings with Wide, turns the opaque FileHandle or FindHandle integer into a native
 * HANDLE, and returns a Win32 error code, ERROR_SUCCESS when the call worked. Handles and byte
 * counts are written even when a call fails, so callers must check the status first. A search runs
 * FindFirstFile, then FindNextFile until it returns an error, then FindClose on the same handle.
 */
#include "platform/win32/Win32FileSystem.h"

#include "platform/win32/NativeWindows.h"

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

// Handles travel as integers, and the round trip through ULONG_PTR keeps the pointer's bits
// unchanged on both 32- and 64-bit builds.
HANDLE Native(FileHandle file) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(file)); }

// GetLastError is read only on failure, because a successful call need not clear the last error.
long Result(BOOL succeeded) { return succeeded ? ERROR_SUCCESS : static_cast<long>(GetLastError()); }

HANDLE Native(FindHandle find) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(find)); }

// Only the attributes and the name are carried over; cFileName is NUL-terminated, so wcslen gives
// its length.
platform::FindData Portable(const WIN32_FIND_DATAW& found) {
  return {found.dwFileAttributes, FromWide(found.cFileName, wcslen(found.cFileName))};
}

}  // namespace

long Win32FileSystem::CreateFile(const String& path, std::uint32_t access, std::uint32_t share,
                                 std::uint32_t disposition, std::uint32_t flagsAndAttributes, FileHandle& result) {
  // Success leaves the last error alone except for the ALWAYS dispositions.
  SetLastError(ERROR_SUCCESS);
  HANDLE file = CreateFileW(Wide(path), access, share, nullptr, disposition, flagsAndAttributes, nullptr);
  // The status is whatever the last error now holds, so a nonzero status alone does not mean
  // failure; the handle must be checked against INVALID_HANDLE_VALUE as well.
  long status = static_cast<long>(GetLastError());
  // Set unconditionally, so on failure result holds INVALID_HANDLE_VALUE.
  result = static_cast<FileHandle>(reinterpret_cast<ULONG_PTR>(file));
  return status;
}

long Win32FileSystem::ReadFile(FileHandle file, std::uint8_t* buffer, std::uint32_t size, std::uint32_t& read) {
  DWORD done = 0;
  // The read is synchronous, with no OVERLAPPED; at end of file it succeeds with done equal to 0.
  long status = Result(::ReadFile(Native(file), buffer, size, &done, nullptr));
  read = done;
  return status;
}

long Win32FileSystem::WriteFile(FileHandle file, const std::uint8_t* data, std::uint32_t size,
                                std::uint32_t& written) {
  DWORD done = 0;
  long status = Result(::WriteFile(Native(file), data, size, &done, nullptr));
  written = done;
  return status;
}

long Win32FileSystem::CloseHandle(FileHandle file) { return Result(::CloseHandle(Native(file))); }

std::uint32_t Win32FileSystem::GetFileAttributes(const String& path) { return GetFileAttributesW(Wide(path)); }

long Win32FileSystem::SetFileAttributes(const String& path, std::uint32_t attributes) {
  return Result(SetFileAttributesW(Wide(path), attributes));
}

long Win32FileSystem::DeleteFile(const String& path) { return Result(DeleteFileW(Wide(path))); }

long Win32FileSystem::MoveFile(const String& from, const String& to) {
  return Result(MoveFileW(Wide(from), Wide(to)));
}

long Win32FileSystem::MoveFileEx(const String& from, const String& to, std::uint32_t flags) {
  return Result(MoveFileExW(Wide(from), Wide(to), flags));
}

long Win32FileSystem::CreateDirectory(const String& path) { return Result(CreateDirectoryW(Wide(path), nullptr)); }

long Win32FileSystem::RemoveDirectory(const String& path) { return Result(RemoveDirectoryW(Wide(path))); }

long Win32FileSystem::DeviceIoControl(FileHandle file, std::uint32_t code, const std::uint8_t* input,
                                      std::uint32_t inputSize, std::uint8_t* output, std::uint32_t outputSize,
                                      std::uint32_t& returned) {
  DWORD done = 0;
  // The native signature takes a non-const input pointer, hence the const_cast.
  long status = Result(::DeviceIoControl(Native(file), code, const_cast<std::uint8_t*>(input), inputSize, output,
                                         outputSize, &done, nullptr));
  returned = done;
  return status;
}

long Win32FileSystem::FindFirstFile(const String& pattern, FindHandle& handle, platform::FindData& data) {
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW(Wide(pattern), &found);
  handle = static_cast<FindHandle>(reinterpret_cast<ULONG_PTR>(find));
  // On failure the handle out-parameter already holds INVALID_HANDLE_VALUE and data is left
  // untouched.
  if (find == INVALID_HANDLE_VALUE) return static_cast<long>(GetLastError());
  data = Portable(found);
  return ERROR_SUCCESS;
}

long Win32FileSystem::FindNextFile(FindHandle handle, platform::FindData& data) {
  WIN32_FIND_DATAW found{};
  // The end of the listing comes back as ERROR_NO_MORE_FILES rather than as a distinct result.
  if (!FindNextFileW(Native(handle), &found)) return static_cast<long>(GetLastError());
  data = Portable(found);
  return ERROR_SUCCESS;
}

// A handle from FindFirstFile is released by FindClose, not by CloseHandle.
long Win32FileSystem::FindClose(FindHandle handle) { return Result(::FindClose(Native(handle))); }

}  // namespace win32
