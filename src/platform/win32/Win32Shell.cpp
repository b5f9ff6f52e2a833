#include "platform/win32/Win32Shell.h"

#include "platform/win32/NativeWindows.h"
#include "platform/win32/WideText.h"

namespace win32 {

int Win32Shell::FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to,
                              std::uint16_t flags, const String& progressTitle) {
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = nullptr;
  operation.wFunc = function;
  operation.pFrom = reinterpret_cast<const wchar_t*>(from);
  operation.pTo = reinterpret_cast<const wchar_t*>(to);
  operation.fFlags = flags;
  operation.fAnyOperationsAborted = FALSE;
  operation.hNameMappings = nullptr;
  operation.lpszProgressTitle = Wide(progressTitle);
  return SHFileOperationW(&operation);
}

long Win32Shell::GetFolderPath(int folder, std::uint32_t type, AnsiString& path) {
  char buffer[MAX_PATH] = {};
  HRESULT result = SHGetFolderPathA(nullptr, folder, nullptr, type, buffer);
  path = SUCCEEDED(result) ? AnsiString(buffer) : AnsiString();
  return result;
}

long Win32Shell::GetFolderPathW(int folder, std::uint32_t type, String& path) {
  wchar_t buffer[MAX_PATH] = {};
  HRESULT result = SHGetFolderPathW(nullptr, folder, nullptr, type, buffer);
  path = SUCCEEDED(result) ? FromWide(buffer, wcslen(buffer)) : String();
  return result;
}

}  // namespace win32
