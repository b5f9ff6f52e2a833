/*
 * Writes a byte string to a file, replacing any existing one; the handle's owner closes it on
 * return.
 */
#include "system/TextFile.h"

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

bool WriteTextFile(const String& path, const std::string& text) {
  platform::FileSystem& files = platform::TheMachine().fileSystem();
  platform::HandleOwner<FileHandle, FileHandle::Invalid> file([&files](FileHandle handle) { files.CloseHandle(handle); });
  // No sharing while open, and CREATE_ALWAYS empties an existing file; failure is read from the
  // handle, not from the call's result.
  files.CreateFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, file.Receive());
  if (!file.IsValid()) return false;
  std::uint32_t written = 0;
  // A short write counts as failure even when WriteFile itself succeeds.
  return files.WriteFile(file.Get(), reinterpret_cast<const std::uint8_t*>(text.data()),
                         static_cast<std::uint32_t>(text.size()), written) == ERROR_SUCCESS &&
         written == text.size();
}
