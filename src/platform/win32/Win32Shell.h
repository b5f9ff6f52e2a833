// Win32 adapter of the shell port.
#pragma once

#include "platform/Shell.h"

namespace win32 {

// Has no fields; windows travel as HWnd integers and item lists as ItemIdList integers, and each
// non-null list from BrowseForFolder must be passed to CoTaskMemFree exactly once.
class Win32Shell final : public platform::Shell {
 public:
  int FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to, std::uint16_t flags,
                    const String& progressTitle) override;
  std::intptr_t ShellExecuteW(HWnd owner, const String& operation, const String& file, const String& parameters,
                             const String& directory, int showCommand) override;
  // ANSI and wide forms of the same folder lookup, each limited to MAX_PATH characters and
  // returning an HRESULT.
  long GetFolderPath(int folder, std::uint32_t type, AnsiString& path) override;
  long GetFolderPathW(int folder, std::uint32_t type, String& path) override;
  ItemIdList BrowseForFolder(HWnd owner, const String& title, std::uint32_t flags, platform::BrowseCallback callback,
                             std::intptr_t data) override;
  bool GetPathFromIDListW(ItemIdList item, String& path) override;
  void CoTaskMemFree(ItemIdList item) override;
};

}  // namespace win32
