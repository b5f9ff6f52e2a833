#include "tuning/SearchIndex.h"

#include <set>
#include <vector>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/LinkTarget.h"
#include "system/RegistryValues.h"
#include "system/ReparsePoint.h"
#include "system/ServiceControl.h"
#include "system/ShellFiles.h"

namespace {

const String WindowsSearchKey = u"SOFTWARE\\Microsoft\\Windows Search";
const String DataDirectoryValue = u"DataDirectory";
const String DefaultDataDirectoryValue = u"DefaultDataDirectory";
const String SearchService = u"WSearch";
const String SearchFolderName = u"Search";
const String BackupSuffix = u".bak";
const String AllEntries = u"\\*.*";
constexpr std::uint32_t ExpandedRootLength = 260;
// A stopping service is not waited for and may hold an index file a moment longer.
constexpr std::uint32_t RenameRetryPause = 500;

platform::FileSystem& Files() { return platform::TheMachine().fileSystem(); }

struct SearchPaths {
  String searchDir;
  String dataFiles;
  String backupDir;
  String backupFiles;
};

SearchPaths PathsBelow(const String& root) {
  String searchDir = root + SearchFolderName;
  String backupDir = searchDir + BackupSuffix;
  return {searchDir, searchDir + AllEntries, backupDir, backupDir + AllEntries};
}

// The folder part with its separator ("C:\a\" of "C:\a\b\"); empty without one.
String ParentFolder(String path) {
  if (!path.empty() && path.back() == u'\\') path.pop_back();
  size_t cut = path.find_last_of(u"\\:");
  return cut == String::npos ? String() : path.substr(0, cut + 1);
}

String RootFromValue(const String& valueName) {
  String stored = ReadRegistryString(HKEY_LOCAL_MACHINE, WindowsSearchKey, valueName, KEY_READ, KEY_WOW64_64KEY)
                      .value_or(String());
  String expanded;  // stays empty when the expansion fails or does not fit
  platform::TheMachine().system().ExpandEnvironmentStrings(ParentFolder(ParentFolder(stored)), expanded,
                                                           ExpandedRootLength);
  return expanded;
}

bool Exists(const String& path) { return Files().GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// The outermost folder a copy to `target` will have to create (the shell
// makes every missing folder on the way); empty when the target exists. A
// drive is never counted: "R:" alone names the drive's current folder.
String OutermostMissingFolder(const String& target) {
  String missing;
  for (String path = target; !Exists(path);) {
    size_t cut = path.find_last_of(u'\\');
    if (cut == String::npos) return {};
    missing = path;
    path = path.substr(0, cut);
  }
  return missing;
}

bool IsPlainFolder(std::uint32_t attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The entries of a folder (through a link too), without "." and "..".
std::vector<platform::FindData> ListFolder(const String& folder) {
  platform::FileSystem& files = Files();
  platform::HandleOwner<FindHandle, FindHandle::Invalid> search([&files](FindHandle h) { files.FindClose(h); });
  std::vector<platform::FindData> entries;
  platform::FindData found;
  for (long status = files.FindFirstFile(folder + AllEntries, search.Receive(), found); status == ERROR_SUCCESS;
       status = files.FindNextFile(search.Get(), found)) {
    if (found.fileName != u"." && found.fileName != u"..") entries.push_back(found);
  }
  return entries;
}

// What a copy of a folder's contents into a target found there before it,
// so that a failed copy can take back exactly what it added: the folder it
// had to create, or else which of the source's paths the target already held.
// Only the source's paths are looked at, however much the target holds.
struct CopyRecord {
  String createdFolder;
  std::set<String> existing;  // relative paths starting with a backslash
};

void RecordExisting(const String& source, const String& target, const String& relative, CopyRecord& record) {
  for (const platform::FindData& entry : ListFolder(source + relative)) {
    String path = relative + u"\\" + entry.fileName;
    std::uint32_t attributes = Files().GetFileAttributes(target + path);
    if (attributes == INVALID_FILE_ATTRIBUTES) continue;
    record.existing.insert(path);
    if (IsPlainFolder(entry.attributes) && IsPlainFolder(attributes)) RecordExisting(source, target, path, record);
  }
}

// "R:\x\" and "R:\x" are one folder; paths below it are joined with a backslash.
String WithoutTrailingBackslash(String path) {
  if (!path.empty() && path.back() == u'\\') path.pop_back();
  return path;
}

CopyRecord RecordBeforeCopy(const String& source, const String& target) {
  CopyRecord record{OutermostMissingFolder(target), {}};
  if (record.createdFolder.empty()) RecordExisting(source, WithoutTrailingBackslash(target), String(), record);
  return record;
}

void RemoveAdded(const String& source, const String& target, const String& relative, const CopyRecord& record) {
  for (const platform::FindData& entry : ListFolder(source + relative)) {
    String path = relative + u"\\" + entry.fileName;
    if (!record.existing.count(path)) {
      if (Exists(target + path)) ShellDeleteFiles(target + path);
    } else if (IsPlainFolder(entry.attributes)) {
      RemoveAdded(source, target, path, record);
    }
  }
}

// Files the copy replaced keep their new contents; nothing else of what the
// target held before is touched.
void TakeBackCopy(const String& source, const String& target, const CopyRecord& record) {
  if (!record.createdFolder.empty()) {
    ShellDeleteFiles(record.createdFolder);
  } else {
    RemoveAdded(source, WithoutTrailingBackslash(target), String(), record);
  }
}

void MoveHome(const SearchPaths& paths) {
  if (!IsReparsePoint(paths.searchDir)) return;
  if (ShellCopyFiles(paths.dataFiles, paths.backupDir) != 0) return;
  ShellDeleteFiles(paths.dataFiles);
  ShellDeleteFiles(paths.searchDir);
  if (Files().MoveFile(paths.backupDir, paths.searchDir) == ERROR_SUCCESS) return;
  platform::TheMachine().system().Sleep(RenameRetryPause);
  // Failing again, the index stays whole in the backup folder.
  Files().MoveFile(paths.backupDir, paths.searchDir);
}

void Repoint(const SearchPaths& paths, const String& target) {
  CopyRecord record = RecordBeforeCopy(paths.searchDir, target);
  if (ShellCopyFiles(paths.dataFiles, target) != 0) {
    TakeBackCopy(paths.searchDir, target, record);
    return;
  }
  ShellDeleteFiles(paths.dataFiles);
  ShellDeleteFiles(paths.searchDir);
  if (MakeDirectoryLink(paths.searchDir, target)) return;
  // The old place is emptied and unlinked: the index lives only in the target
  // now, so it comes home as a real folder, and stays there if it cannot.
  if (ShellCopyFiles(WithoutTrailingBackslash(target) + AllEntries, paths.searchDir) == 0) {
    TakeBackCopy(paths.searchDir, target, record);
  }
}

void MoveAway(const SearchPaths& paths, const String& target) {
  if (Files().MoveFile(paths.searchDir, paths.backupDir) != ERROR_SUCCESS) return;
  CopyRecord record = RecordBeforeCopy(paths.backupDir, target);
  if (ShellCopyFiles(paths.backupFiles, target) == 0 && MakeDirectoryLink(paths.searchDir, target)) return;
  TakeBackCopy(paths.backupDir, target, record);
  ShellRenameFile(paths.backupDir, paths.searchDir);
}

}  // namespace

String SearchDataRoot() { return RootFromValue(DataDirectoryValue); }

String DefaultSearchDataRoot() { return RootFromValue(DefaultDataDirectoryValue); }

std::optional<String> CurrentSearchIndexFolder() {
  String root = SearchDataRoot();
  if (!Exists(root)) return std::nullopt;
  String searchDir = root + SearchFolderName;
  return IsReparsePoint(searchDir) ? ReadLinkTarget(searchDir) : root;
}

void MoveSearchIndex(const String& target) {
  // Without a root every path would be relative to the current folder.
  String root = SearchDataRoot();
  if (root.empty()) return;
  SetServiceRunning(SearchService, false);
  SearchPaths paths = PathsBelow(root);
  if (target == root) {
    MoveHome(paths);
  } else if (IsReparsePoint(paths.searchDir)) {
    Repoint(paths, target);
  } else {
    MoveAway(paths, target);
  }
  SetServiceRunning(SearchService, true);
}
