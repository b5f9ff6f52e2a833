// Port: the shell's file operations, opening files, special folders and
// folder browser, shaped like SHFileOperationW, ShellExecuteW,
// SHGetFolderPathA/W, SHBrowseForFolderW, SHGetPathFromIDListW and
// CoTaskMemFree.
#pragma once

#include <cstdint>

#include "platform/Text.h"
#include "platform/WindowSystem.h"

// An item identifier list (PIDL) the shell allocated; CoTaskMemFree frees it.
enum class ItemIdList : std::uintptr_t { Null = 0 };

namespace platform {

// BFFCALLBACK without its calling convention: the adapter calls it from its
// own callback with the dialog window, the notification, its lParam and the
// data given to BrowseForFolder. Returns 0 as the shell expects.
using BrowseCallback = int (*)(HWnd dialog, std::uint32_t message, std::intptr_t lParam, std::intptr_t data);

class Shell {
 public:
  virtual ~Shell() = default;

  // SHFileOperationW with no owner window, no name mappings and the aborted
  // flag cleared. `from` and `to` are lists of paths, each path ending in a
  // zero and the list in one more; `to` is null where the operation has no
  // destination. Returns the shell's result, 0 on success.
  virtual int FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to,
                            std::uint16_t flags, const String& progressTitle) = 0;

  // ShellExecuteW(owner, operation, file, parameters, directory, show
  // command): the instance value it returns, as a number. Above 32 the file
  // was opened; 32 or less is the error (SE_ERR_FNF for a missing file).
  // Empty operation, parameters or directory stand for a null pointer: the
  // default verb, none, the current folder.
  virtual std::intptr_t ShellExecuteW(HWnd owner, const String& operation, const String& file,
                                      const String& parameters, const String& directory, int showCommand) = 0;

  // SHGetFolderPathA(no window, folder, no token, type, path): an HRESULT,
  // S_OK with the path in the ANSI code page and no trailing backslash.
  virtual long GetFolderPath(int folder, std::uint32_t type, AnsiString& path) = 0;
  // SHGetFolderPathW: the same in UTF-16, for paths that must survive any
  // user name.
  virtual long GetFolderPathW(int folder, std::uint32_t type, String& path) = 0;

  // SHBrowseForFolderW with a BROWSEINFOW of `owner`, the desktop as root, a
  // display-name buffer of MAX_PATH characters, `title`, `flags`, `callback`
  // and `data`. The chosen item, or ItemIdList::Null when cancelled.
  virtual ItemIdList BrowseForFolder(HWnd owner, const String& title, std::uint32_t flags, BrowseCallback callback,
                                     std::intptr_t data) = 0;
  // SHGetPathFromIDListW into a MAX_PATH buffer: false (and an empty path)
  // for an item that is no file-system folder.
  virtual bool GetPathFromIDListW(ItemIdList item, String& path) = 0;
  virtual void CoTaskMemFree(ItemIdList item) = 0;
};

}  // namespace platform
