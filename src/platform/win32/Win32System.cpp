/*
 * Wraps operating-system queries and small utilities. Most methods pass straight through to Win32.
 * GetSystemDirectory, FormatErrorMessage, ExpandEnvironmentStrings and GetEnvironmentVariableW
 * copy a fixed or caller-sized wide buffer into a String and return it empty, or leave it
 * untouched, when the call fails or the buffer is too small. CreateMutex reports the last error,
 * so an existing named mutex shows up in the status rather than as a failure.
 */
#include "platform/win32/Win32System.h"

#include "platform/win32/NativeWindows.h"
#include "platform/win32/WideText.h"

namespace win32 {

bool Win32System::GetVersionEx(platform::OsVersion& version) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  static_assert(sizeof info == 276, "OSVERSIONINFOW is 276 bytes");
  if (!GetVersionExW(&info)) return false;
  version = {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId};
  return true;
}

String Win32System::GetSystemDirectory() {
  wchar_t buffer[MAX_PATH];
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  // A result of MAX_PATH or more is the size the path would need, so it is treated like a failure
  // and an empty string is returned.
  if (length == 0 || length >= MAX_PATH) return {};
  return FromWide(buffer, length);
}

std::uint32_t Win32System::GetModuleFileName(char16_t* buffer, std::uint32_t size) {
  // A null module means the running executable; the result is the number of characters copied, and
  // it equals size when the path was cut short.
  return GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buffer), size);
}

std::uint32_t Win32System::GetModuleFileNameAnsi(char* buffer, std::uint32_t size) {
  return GetModuleFileNameA(nullptr, buffer, size);
}

std::uint16_t Win32System::GetSystemDefaultLangID() { return ::GetSystemDefaultLangID(); }

long Win32System::CreateMutex(bool initialOwner, const String& name, MutexHandle& mutex) {
  ::SetLastError(ERROR_SUCCESS);
  // The last error was cleared first, so a new mutex reads ERROR_SUCCESS and an existing one
  // ERROR_ALREADY_EXISTS, both with a valid handle; on failure the handle is null.
  HANDLE created = CreateMutexW(nullptr, initialOwner, Wide(name));
  long status = static_cast<long>(::GetLastError());
  mutex = static_cast<MutexHandle>(reinterpret_cast<ULONG_PTR>(created));
  return status;
}

long Win32System::CloseHandle(MutexHandle mutex) {
  return ::CloseHandle(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(mutex))) ? ERROR_SUCCESS
                                                                                 : static_cast<long>(::GetLastError());
}

void Win32System::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

String Win32System::FormatErrorMessage(long error) {
  wchar_t buffer[512] = {};
  // Language 0 lets the system choose. The text is capped at 512 characters, and a length of 0 on
  // failure yields an empty string.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error), 0, buffer, ARRAYSIZE(buffer), nullptr);
  // System messages end in a line break, so trailing CR, LF and space characters are stripped;
  // "Access is denied.\r\n" becomes "Access is denied.".
  while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' || buffer[length - 1] == L' ')) {
    --length;
  }
  return FromWide(buffer, length);
}

std::uint32_t Win32System::ExpandEnvironmentStrings(const String& source, String& expanded, std::uint32_t size) {
  std::wstring buffer(size, L'\0');
  DWORD needed = ExpandEnvironmentStringsW(Wide(source), buffer.data(), size);
  // needed counts the terminator, so the text has needed - 1 characters. For example, with size
  // 10, a source that expands to "abc" gives needed 4 and expanded "abc". When needed exceeds
  // size, expanded is left untouched and the caller can retry with needed.
  if (needed != 0 && needed <= size) expanded = FromWide(buffer.data(), needed - 1);
  return needed;
}

std::uint32_t Win32System::GetEnvironmentVariableW(const String& name, String& value, std::uint32_t size) {
  std::wstring buffer(size, L'\0');
  DWORD result = ::GetEnvironmentVariableW(Wide(name), buffer.data(), size);
  // When the value fits, the result excludes the terminator and is below size. When it doesn't
  // fit, the result is the size required, including the terminator, and value is left untouched. A
  // result of 0 stores an empty value.
  if (result < size) value = FromWide(buffer.data(), result);
  return result;
}

// Reads the calling thread's last error, so it must be called straight after the failing call.
std::uint32_t Win32System::GetLastError() { return ::GetLastError(); }

void Win32System::OutputDebugString(const String& text) { OutputDebugStringW(Wide(text)); }

}  // namespace win32
