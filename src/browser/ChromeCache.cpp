#include "browser/ChromeCache.h"

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/LinkTarget.h"
#include "system/ReparsePoint.h"

namespace {

constexpr char16_t CacheBelowLocalAppData[] = u"\\Google\\Chrome\\User Data\\Default\\Cache";
constexpr char16_t BackupSuffix[] = u".bak";

platform::FileSystem& Files() { return platform::TheMachine().fileSystem(); }

bool Exists(const String& path) { return Files().GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const String& path) {
  std::uint32_t attributes = Files().GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// IsReparsePoint takes a missing path for one; only a link that is really
// there counts here.
bool IsLink(const String& path) { return Exists(path) && IsReparsePoint(path); }

// Removing the link leaves its target, and the cache in it, alone; should the
// new link fail, the old one is made again so Chrome keeps the cache it has.
bool Repoint(const String& cache, const String& target) {
  String oldTarget = ReadLinkTarget(cache);
  if (Files().RemoveDirectory(cache) != ERROR_SUCCESS) return false;
  if (MakeDirectoryLink(cache, target)) return true;
  if (!oldTarget.empty()) MakeDirectoryLink(cache, oldTarget);
  return false;
}

// The folder is kept as the backup while the link is made, and comes back
// under its own name when no link appears.
bool ReplaceFolder(const String& cache, const String& target) {
  String backup = cache + BackupSuffix;
  if (Files().MoveFile(cache, backup) != ERROR_SUCCESS) return false;
  if (MakeDirectoryLink(cache, target)) return true;
  Files().MoveFile(backup, cache);
  return false;
}

bool Relocate(const String& cache, const String& target) {
  if (!Exists(cache)) return MakeDirectoryLink(cache, target);
  if (IsReparsePoint(cache)) return Repoint(cache, target);
  return ReplaceFolder(cache, target);
}

// A missing cache passes IsReparsePoint too, and is made afresh like a link's.
bool Restore(const String& cache) {
  if (IsReparsePoint(cache)) {
    Files().RemoveDirectory(cache);
    if (Files().MoveFile(cache + BackupSuffix, cache) != ERROR_SUCCESS) Files().CreateDirectory(cache);
  }
  return IsDirectory(cache) && !IsLink(cache);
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

bool SetChromeCacheDir(const String& target) {
  String cache = ChromeCacheFolder();
  if (cache.empty()) return false;
  return target != cache ? Relocate(cache, target) : Restore(cache);
}
