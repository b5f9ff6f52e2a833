#include "shell/OptimizedMarker.h"

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/ExecutableFolder.h"

namespace {

String MarkerPath() { return ExecutableFolder() + u"Z2E.flag"; }

}  // namespace

bool IsOptimizedMarkerSet() {
  std::uint32_t attributes = platform::TheMachine().fileSystem().GetFileAttributes(MarkerPath());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetOptimizedMarker(bool present) {
  platform::FileSystem& files = platform::TheMachine().fileSystem();
  if (present) {
    platform::HandleOwner<FileHandle, FileHandle::Invalid> marker([&files](FileHandle file) { files.CloseHandle(file); });
    files.CreateFile(MarkerPath(), GENERIC_WRITE, FILE_SHARE_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     marker.Receive());
    if (marker.IsValid()) {
      const std::uint8_t nothing = 0;
      std::uint32_t written = 0;
      files.WriteFile(marker.Get(), &nothing, 0, written);
    }
  } else {
    // A read-only marker would refuse to go.
    files.SetFileAttributes(MarkerPath(), FILE_ATTRIBUTE_NORMAL);
    files.DeleteFile(MarkerPath());
  }
}
