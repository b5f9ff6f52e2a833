#include "browser/ChromeCache.h"

#include "system/LinkTarget.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/ProgramRunner.h"
#include "system/ReparsePoint.h"

namespace {

constexpr char16_t CacheBelowLocalAppData[] = u"\\Google\\Chrome\\User Data\\Default\\Cache";
constexpr char16_t BackupSuffix[] = u".bak";

platform::FileSystem& Files() { return platform::TheMachine().fileSystem(); }

bool IsDirectory(const String& path) {
  std::uint32_t attributes = Files().GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The tool's outcome is not looked at: the caller reads the state back.
void MakeLink(const String& link, const String& target) {
  MakeDirectoryLink(link, target);
}

void Relocate(const String& cache, const String& target) {
  if (IsReparsePoint(cache)) {
    // Removes a link, never what it points to; a missing folder needs nothing.
    Files().RemoveDirectory(cache);
    MakeLink(cache, target);
  } else if (Files().MoveFile(cache, cache + BackupSuffix) == ERROR_SUCCESS) {
    MakeLink(cache, target);
  }
}

void Restore(const String& cache) {
  if (!IsReparsePoint(cache)) return;
  Files().RemoveDirectory(cache);
  if (Files().MoveFile(cache + BackupSuffix, cache) != ERROR_SUCCESS) Files().CreateDirectory(cache);
}

}  // namespace

String ChromeCacheFolder() {
  String local;
  if (platform::TheMachine().shell().GetFolderPathW(CSIDL_LOCAL_APPDATA, SHGFP_TYPE_CURRENT, local) != S_OK ||
      local.empty()) {
    return {};
  }
  return local + CacheBelowLocalAppData;
}

ChromeCacheState ReadChromeCacheDir() {
  String cache = ChromeCacheFolder();
  if (cache.empty() || !IsDirectory(cache)) return {};
  return {true, IsReparsePoint(cache) ? ReadLinkTarget(cache) : cache};
}

void SetChromeCacheDir(const String& target) {
  String cache = ChromeCacheFolder();
  if (cache.empty()) return;
  if (target != cache) {
    Relocate(cache, target);
  } else {
    Restore(cache);
  }
}
