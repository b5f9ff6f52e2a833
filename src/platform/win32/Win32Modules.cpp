/*
 * Loads DLLs, looks up their exports and frees them through LoadLibraryW, GetProcAddress and
 * FreeLibrary. A module travels as the integer HModule, and a null result from LoadModule or
 * FindExport means failure.
 */
#include "platform/win32/Win32Modules.h"

#include "platform/win32/NativeWindows.h"

#include <vector>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

HMODULE Native(HModule module) { return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(module)); }

}  // namespace

HModule Win32Modules::LoadModule(const String& fileName) {
  return static_cast<HModule>(reinterpret_cast<ULONG_PTR>(LoadLibraryW(Wide(fileName))));
}

platform::ExportedFunction Win32Modules::FindExport(HModule module, const AnsiString& name) {
  // The export name is narrow because GetProcAddress takes only an ANSI name.
  return reinterpret_cast<platform::ExportedFunction>(GetProcAddress(Native(module), name.c_str()));
}

bool Win32Modules::ReleaseModule(HModule module) { return FreeLibrary(Native(module)) != FALSE; }


}  // namespace win32
