#include "shell/OptimizedMarker.h"

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/ExecutableFolder.h"

namespace {

// Empty without a known executable folder: the bare name would put the
// marker in, or take it from, whatever the current folder is.
String MarkerPath() {
  String folder = ExecutableFolder();
  return folder.empty() ? String() : folder + u"Z2E.flag";
}

}  // namespace

bool IsOptimizedMarkerSet() {
  String path = MarkerPath();
  if (path.empty()) return false;
  std::uint32_t attributes = platform::TheMachine().fileSystem().GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetOptimizedMarker(bool present) {
  String path = MarkerPath();
  if (path.empty()) return;
  platform::FileSystem& files = platform::TheMachine().fileSystem();
  if (present) {
    platform::HandleOwner<FileHandle, FileHandle::Invalid> marker([&files](FileHandle file) { files.CloseHandle(file); });
    files.CreateFile(path, GENERIC_WRITE, FILE_SHARE_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, marker.Receive());
    if (marker.IsValid()) {
      const std::uint8_t nothing = 0;
      std::uint32_t written = 0;
      files.WriteFile(marker.Get(), &nothing, 0, written);
    }
  } else {
    // A read-only marker would refuse to go.
    files.SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    files.DeleteFile(path);
  }
}
