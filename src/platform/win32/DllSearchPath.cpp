#include "platform/win32/DllSearchPath.h"

#include "platform/win32/NativeWindows.h"

namespace win32 {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
constexpr DWORD SearchSystemFolderOnly = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

}  // namespace

void RestrictDllSearchPath() {
  SetDllDirectoryW(L"");
  // Vista and 7 have the call only with a later update, so it is looked up.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault) setDefault(SearchSystemFolderOnly);
}

}  // namespace win32
