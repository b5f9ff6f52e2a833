// Port: the shell's file operations and special folders, shaped like
// SHFileOperationW and SHGetFolderPathA/W.
#pragma once

#include <cstdint>

#include "platform/Text.h"

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;

  // SHFileOperationW with no owner window, no name mappings and the aborted
  // flag cleared. `from` and `to` are lists of paths, each path ending in a
  // zero and the list in one more; `to` is null where the operation has no
  // destination. Returns the shell's result, 0 on success.
  virtual int FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to,
                            std::uint16_t flags, const String& progressTitle) = 0;

  // SHGetFolderPathA(no window, folder, no token, type, path): an HRESULT,
  // S_OK with the path in the ANSI code page and no trailing backslash.
  virtual long GetFolderPath(int folder, std::uint32_t type, AnsiString& path) = 0;
  // SHGetFolderPathW: the same in UTF-16, for paths that must survive any
  // user name.
  virtual long GetFolderPathW(int folder, std::uint32_t type, String& path) = 0;
};

}  // namespace platform
