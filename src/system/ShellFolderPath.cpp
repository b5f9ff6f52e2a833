/*
 * Asks the shell for a special folder's current path, creating the folder if needed, and sets
 * `path` only on success.
 */
#include "system/ShellFolderPath.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

bool GetSpecialFolderPath(int folderId, AnsiString& path) {
  AnsiString found;
  // Only S_OK counts; any other result, S_FALSE included, leaves `path` unchanged.
  if (platform::TheMachine().shell().GetFolderPath(folderId | CSIDL_FLAG_CREATE, SHGFP_TYPE_CURRENT, found) != S_OK) {
    return false;
  }
  path = found;
  return true;
}
