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
  return reinterpret_cast<platform::ExportedFunction>(GetProcAddress(Native(module), name.c_str()));
}

bool Win32Modules::ReleaseModule(HModule module) { return FreeLibrary(Native(module)) != FALSE; }

String Win32Modules::ProgramPath() {
  // The path may be longer than MAX_PATH; grow until it fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return FromWide(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

String Win32Modules::SystemFolder() {
  // The first call tells the size the folder needs, terminating zero included.
  UINT size = GetSystemDirectoryW(nullptr, 0);
  if (size == 0) return {};
  std::vector<wchar_t> buffer(size);
  UINT length = GetSystemDirectoryW(buffer.data(), size);
  if (length == 0 || length >= size) return {};
  return FromWide(buffer.data(), length);
}

}  // namespace win32
