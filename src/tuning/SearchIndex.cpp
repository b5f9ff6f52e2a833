#include "tuning/SearchIndex.h"

#include <algorithm>
#include <vector>

#include "platform/HandleOwner.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "ramdisk/RamDiskQueries.h"
#include "system/LinkTarget.h"
#include "system/RegistryValues.h"
#include "system/ServiceControl.h"
#include "system/ShellFiles.h"

namespace {

using Result = SearchIndexMoveResult;

const String WindowsSearchKey = u"SOFTWARE\\Microsoft\\Windows Search";
const String DataDirectoryValue = u"DataDirectory";
const String DefaultDataDirectoryValue = u"DefaultDataDirectory";
const String SearchService = u"WSearch";
const String SearchFolderName = u"Search";
const String BackupSuffix = u".bak";
const String AllEntries = u"\\*.*";
// MAX_PATH: longer paths are refused by the shell operations anyway.
constexpr std::uint32_t ExpandedPathLength = 260;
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

// Empty when the expansion fails or does not fit.
String Expanded(const String& text) {
  String expanded;
  platform::TheMachine().system().ExpandEnvironmentStrings(text, expanded, ExpandedPathLength);
  return expanded;
}

String RootFromValue(const String& valueName) {
  String stored = ReadRegistryString(HKEY_LOCAL_MACHINE, WindowsSearchKey, valueName, KEY_READ, KEY_WOW64_64KEY)
                      .value_or(String());
  return Expanded(ParentFolder(ParentFolder(stored)));
}

char16_t UpperCase(char16_t c) {
  // Windows upper-cases names by a table; ASCII and Latin-1 cover the
  // folders this program is given.
  if ((c >= u'a' && c <= u'z') || (c >= u'\u00E0' && c <= u'\u00FE' && c != u'\u00F7')) {
    return static_cast<char16_t>(c - 0x20);
  }
  return c == u'\u00FF' ? u'\u0178' : c;
}

String FoldCase(String text) {
  for (char16_t& c : text) c = UpperCase(c);
  return text;
}

// "/" read as "\", doubled separators and a trailing one dropped: "R:\a\b",
// and "R:" for a drive's root.
String TrimPath(const String& path) {
  String trimmed;
  for (char16_t c : path) {
    if (c == u'/') c = u'\\';
    if (c == u'\\' && !trimmed.empty() && trimmed.back() == u'\\') continue;
    trimmed += c;
  }
  if (!trimmed.empty() && trimmed.back() == u'\\') trimmed.pop_back();
  return trimmed;
}

String CleanPath(const String& path) { return TrimPath(Expanded(path)); }

bool SameFolder(const String& a, const String& b) { return FoldCase(a) == FoldCase(b); }

bool IsBelow(const String& path, const String& folder) {
  return FoldCase(path).starts_with(FoldCase(folder) + u"\\");
}

bool IsSameOrBelow(const String& path, const String& folder) {
  return SameFolder(path, folder) || IsBelow(path, folder);
}

bool IsDriveRoot(const String& path) {
  return path.size() == 2 && UpperCase(path[0]) >= u'A' && UpperCase(path[0]) <= u'Z' && path[1] == u':';
}

// A trimmed path of a folder below a drive's root, naming each folder plainly:
// no "." or "..", none of the characters Windows refuses in names.
bool IsFullFolderPath(const String& path) {
  if (path.size() < 4 || !IsDriveRoot(path.substr(0, 2)) || path[2] != u'\\') return false;
  if (path.find_first_of(u"<>:|?*", 2) != String::npos) return false;
  for (size_t start = 3; start <= path.size();) {
    size_t end = std::min(path.find(u'\\', start), path.size());
    String part = path.substr(start, end - start);
    if (part == u"." || part == u"..") return false;
    start = end + 1;
  }
  return true;
}

std::uint32_t Attributes(const String& path) { return Files().GetFileAttributes(path); }

bool Exists(const String& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(std::uint32_t attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsPlainFolder(std::uint32_t attributes) {
  return IsFolder(attributes) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The path itself is a link; unlike IsReparsePoint, a missing path is none.
bool IsLink(const String& path) {
  std::uint32_t attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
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

bool IsUsableRoot(const String& root) {
  String folder = TrimPath(root);
  return !root.empty() && root.back() == u'\\' && (IsDriveRoot(folder) || IsFullFolderPath(folder)) &&
         IsSafeLinkPath(root) && IsFolder(Attributes(root));
}

// The trimmed target of the link at `link`.
String LinkedFolder(const String& link) { return TrimPath(ReadLinkTarget(link)); }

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

// What a copy of a folder's contents into a target will add there, found
// before the copy: the folder it has to create, or else the source's
// entries the target lacks, outermost only (a folder the copy adds holds
// nothing else). Files the copy replaces keep their new contents; nothing
// that was in the target before is among them.
struct CopyRecord {
  String createdFolder;
  std::vector<String> added;  // relative paths starting with a backslash
};

void RecordAdded(const String& source, const String& target, const String& relative, CopyRecord& record) {
  for (const platform::FindData& entry : ListFolder(source + relative)) {
    String path = relative + u"\\" + entry.fileName;
    std::uint32_t existing = Attributes(target + path);
    if (existing == INVALID_FILE_ATTRIBUTES) {
      record.added.push_back(path);
    } else if (IsFolder(entry.attributes) && IsPlainFolder(existing)) {
      RecordAdded(source, target, path, record);
    }
  }
}

CopyRecord RecordBeforeCopy(const String& source, const String& target) {
  CopyRecord record{OutermostMissingFolder(target), {}};
  if (record.createdFolder.empty()) RecordAdded(source, target, String(), record);
  return record;
}

void TakeBackCopy(const String& target, const CopyRecord& record) {
  if (!record.createdFolder.empty()) {
    ShellDeleteFiles(record.createdFolder);
    return;
  }
  for (const String& path : record.added) {
    if (Exists(target + path)) ShellDeleteFiles(target + path);
  }
}

bool RenameBackupHome(const SearchPaths& paths) {
  if (Files().MoveFile(paths.backupDir, paths.searchDir) == ERROR_SUCCESS) return true;
  platform::TheMachine().system().Sleep(RenameRetryPause);
  return Files().MoveFile(paths.backupDir, paths.searchDir) == ERROR_SUCCESS;
}

// A move home whose rename failed left the index whole in Search.bak and no
// Search: it goes back first. False when it cannot.
bool RecoverStrandedBackup(const SearchPaths& paths) {
  if (Exists(paths.searchDir) || !IsFolder(Attributes(paths.backupDir))) return true;
  return RenameBackupHome(paths);
}

// Through a link whose folder is gone (a RAM disk does not outlive a
// restart) there is nothing to copy: the index from before the move comes
// back, or Windows Search starts a new one in an empty Search.
Result ReplaceDanglingLink(const SearchPaths& paths) {
  if (Files().RemoveDirectory(paths.searchDir) != ERROR_SUCCESS) return Result::RenameFailed;
  if (IsFolder(Attributes(paths.backupDir))) return RenameBackupHome(paths) ? Result::Moved : Result::RenameFailed;
  return Files().CreateDirectory(paths.searchDir) == ERROR_SUCCESS ? Result::Moved : Result::RenameFailed;
}

// Whether the folder behind the link is there. A link whose target cannot be
// read counts as reaching it: the copy through it tells.
bool LinkReachesFolder(const String& link) {
  String folder = LinkedFolder(link);
  return !IsFullFolderPath(folder) || IsFolder(Attributes(folder));
}

// The data comes home through the link into Search.bak, merging with what
// the first move left there, which then becomes Search again.
Result MoveHome(const SearchPaths& paths) {
  if (!IsLink(paths.searchDir)) return Result::Moved;
  if (!LinkReachesFolder(paths.searchDir)) return ReplaceDanglingLink(paths);
  if (ShellCopyFiles(paths.dataFiles, paths.backupDir) != 0) return Result::CopyFailed;
  ShellDeleteFiles(paths.dataFiles);
  Files().RemoveDirectory(paths.searchDir);
  // Failing, the index stays whole in the backup folder for the next move.
  return RenameBackupHome(paths) ? Result::Moved : Result::RenameFailed;
}

Result MoveAway(const SearchPaths& paths, const String& target) {
  if (Files().MoveFile(paths.searchDir, paths.backupDir) != ERROR_SUCCESS) return Result::RenameFailed;
  CopyRecord record = RecordBeforeCopy(paths.backupDir, target);
  Result result = Result::CopyFailed;
  if (ShellCopyFiles(paths.backupFiles, target) == 0) {
    if (MakeDirectoryLink(paths.searchDir, target)) return Result::Moved;
    result = Result::LinkFailed;
  }
  TakeBackCopy(target, record);
  ShellRenameFile(paths.backupDir, paths.searchDir);
  return result;
}

// The old folder keeps the index until the new link is in place.
Result Repoint(const SearchPaths& paths, const String& current, const String& target) {
  CopyRecord record = RecordBeforeCopy(paths.searchDir, target);
  if (ShellCopyFiles(paths.dataFiles, target) != 0) {
    TakeBackCopy(target, record);
    return Result::CopyFailed;
  }
  if (Files().RemoveDirectory(paths.searchDir) == ERROR_SUCCESS && MakeDirectoryLink(paths.searchDir, target)) {
    ShellDeleteFiles(current + AllEntries);
    return Result::Moved;
  }
  TakeBackCopy(target, record);
  if (MakeDirectoryLink(paths.searchDir, current)) return Result::LinkFailed;
  // No link can be made at all: the index comes home as a real folder, as a
  // move home brings it.
  if (ShellCopyFiles(current + AllEntries, paths.backupDir) == 0 && RenameBackupHome(paths)) {
    ShellDeleteFiles(current + AllEntries);
  }
  return Result::LinkFailed;
}

Result MoveTo(const SearchPaths& paths, const String& target) {
  if (!IsLink(paths.searchDir)) return MoveAway(paths, target);
  String current = LinkedFolder(paths.searchDir);
  if (SameFolder(current, target)) return Result::Moved;
  if (IsFolder(Attributes(current))) return Repoint(paths, current, target);
  Result home = ReplaceDanglingLink(paths);
  return home == Result::Moved ? MoveAway(paths, target) : home;
}

// Why the index must not go to `target` (trimmed), if it must not: moving it
// home later empties the folder, so it must hold nothing but the index.
std::optional<Result> RefusalOf(const SearchPaths& paths, const String& root, const String& target) {
  if (IsDriveRoot(target)) return Result::SharedFolder;
  if (!IsFullFolderPath(target) || !IsSafeLinkPath(target)) return Result::NotAFullPath;
  bool linked = IsLink(paths.searchDir);
  String current = linked ? LinkedFolder(paths.searchDir) : String();
  if (linked && SameFolder(target, current)) return std::nullopt;
  if (IsSameOrBelow(root, target) || IsSameOrBelow(target, TrimPath(paths.searchDir)) ||
      IsSameOrBelow(target, TrimPath(paths.backupDir)) || (linked && IsBelow(target, current))) {
    return Result::SharedFolder;
  }
  std::uint32_t attributes = Attributes(target);
  if (attributes != INVALID_FILE_ATTRIBUTES && !IsFolder(attributes)) return Result::NotAFolder;
  if (IsFolder(attributes) && !ListFolder(target).empty() && !IsRamDiskTargetFolder(target)) {
    return Result::NotEmpty;
  }
  if (linked && !IsFullFolderPath(current)) return Result::UnknownLink;
  if (!linked && Exists(paths.searchDir) && Exists(paths.backupDir)) return Result::BackupInTheWay;
  return std::nullopt;
}

}  // namespace

String SearchDataRoot() { return RootFromValue(DataDirectoryValue); }

String DefaultSearchDataRoot() { return RootFromValue(DefaultDataDirectoryValue); }

std::optional<String> CurrentSearchIndexFolder() {
  String root = SearchDataRoot();
  if (!Exists(root)) return std::nullopt;
  String searchDir = root + SearchFolderName;
  return IsLink(searchDir) ? ReadLinkTarget(searchDir) : root;
}

String DescribeSearchIndexMove(SearchIndexMoveResult result) {
  switch (result) {
    case Result::Moved:
      return u"The search index was moved.";
    case Result::NoDataRoot:
      return u"The Windows Search data folder is not known: its \"DataDirectory\" setting is missing or names no "
             u"folder.";
    case Result::NotAFullPath:
      return u"The chosen folder is not a full path on a drive, or its name holds %, ! or a double quote.";
    case Result::SharedFolder:
      return u"The chosen folder is a drive, holds the Windows Search data folder or lies inside the search index.";
    case Result::NotAFolder:
      return u"The chosen path is a file, not a folder.";
    case Result::NotEmpty:
      return u"The chosen folder is not empty. Choose a new or empty folder: moving the index back empties it.";
    case Result::UnknownLink:
      return u"The folder the search index is linked to cannot be read. Move the index back to its default place "
             u"first.";
    case Result::BackupInTheWay:
      return u"An old backup of the search index, \"Search.bak\", is in the way. Remove it first.";
    case Result::RenameFailed:
      return u"A file of the search index is in use, so its folder could not be renamed. The index is kept whole "
             u"and put back by the next move.";
    case Result::CopyFailed:
      return u"Copying the search index failed. What was copied is taken back; the index stays where it was.";
    case Result::LinkFailed:
      return u"The link to the new folder could not be made. What was copied is taken back; the index stays where "
             u"it was, or is back in its default place.";
  }
  return {};
}

SearchIndexMoveResult MoveSearchIndex(const String& target) {
  // Without a root every path would be relative to the current folder.
  String root = SearchDataRoot();
  if (!IsUsableRoot(root)) return Result::NoDataRoot;
  SearchPaths paths = PathsBelow(root);
  String folder = CleanPath(target);
  bool home = SameFolder(folder, TrimPath(root));
  if (!home) {
    String defaultRoot = TrimPath(DefaultSearchDataRoot());
    if (!defaultRoot.empty() && SameFolder(folder, defaultRoot)) folder = defaultRoot + u"\\" + SearchFolderName;
    if (std::optional<Result> refusal = RefusalOf(paths, TrimPath(root), folder)) return *refusal;
  }
  SetServiceRunning(SearchService, false);
  Result result = Result::RenameFailed;
  if (RecoverStrandedBackup(paths)) result = home ? MoveHome(paths) : MoveTo(paths, folder);
  SetServiceRunning(SearchService, true);
  return result;
}
