/*
 * Answers shell calls for tests against a simulated file system. Each call is first appended to
 * its own record list; then a failure forced by the test wins; otherwise the answer comes from the
 * file system or the folder table. File operations hand each source path to the file system in
 * turn. The folder browser hands out numbered item lists that stay in a map until freed.
 */
#include "sim/SimShell.h"

#include "platform/WindowsConstants.h"
#include "sim/Windows1252.h"

namespace sim {
namespace {

constexpr int ERROR_CANCELLED = 1223;
constexpr long E_INVALIDARG = static_cast<long>(0x80070057);
constexpr long HRESULT_FILE_NOT_FOUND = static_cast<long>(0x80070002);
constexpr int CSIDL_MASK = 0xFF;
// What ShellExecuteW gives for a file it opened: any value above 32 is success.
constexpr std::intptr_t OpenedInstance = 42;

// True for a drive path such as C:\x or a path starting with two backslashes; a bare name such as
// notepad.exe is not full.
bool IsFullPath(const String& path) {
  bool onDrive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\';
  return onDrive || path.rfind(u"\\\\", 0) == 0;
}

// Splits strings each ended by a null, with one more null after the last: a, null, b, null, null
// gives a and b. An empty string ends the list, and from must point to such a list.
std::vector<String> PathList(const char16_t* list) {
  std::vector<String> paths;
  while (*list) {
    String path(list);
    list += path.size() + 1;
    paths.push_back(path);
  }
  return paths;
}

}  // namespace

SimShell::SimShell(SimFileSystem& files) : files_(files) {
  folders_[CSIDL_SYSTEM] = u"C:\\Windows\\system32";
  folders_[CSIDL_APPDATA] = u"C:\\Users\\Tunara\\AppData\\Roaming";
  folders_[CSIDL_LOCAL_APPDATA] = u"C:\\Users\\Tunara\\AppData\\Local";
}

int SimShell::FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to, std::uint16_t flags,
                            const String& progressTitle) {
  // Recorded before any check, so refused and failing calls appear in Operations() too.
  Operation operation{function, PathList(from), std::nullopt, flags, progressTitle};
  if (to) operation.to = PathList(to);
  operations_.push_back(operation);
  if (forcedResult_ != 0) return forcedResult_;
  // Without FOF_NOCONFIRMATION the shell would ask, and the simulation answers as if the user
  // cancelled.
  if (!(flags & FOF_NOCONFIRMATION)) return ERROR_CANCELLED;
  if (operation.from.empty()) return ERROR_INVALID_PARAMETER;
  bool needsDestination = function == FO_COPY || function == FO_RENAME;
  if (needsDestination && (!operation.to || operation.to->size() != 1)) return ERROR_INVALID_PARAMETER;

  // Sources go in order and the first failure returns at once; sources already handled stay done.
  // A function other than copy, delete or rename keeps ERROR_INVALID_PARAMETER and fails on the
  // first source.
  for (const String& source : operation.from) {
    long status = ERROR_INVALID_PARAMETER;
    if (function == FO_COPY) status = files_.ShellCopy(source, operation.to->front(), flags & FOF_NOCONFIRMMKDIR);
    if (function == FO_DELETE) status = files_.ShellDelete(source);
    if (function == FO_RENAME) status = files_.ShellRename(source, operation.to->front());
    if (status != ERROR_SUCCESS) return static_cast<int>(status);
  }
  return 0;
}

std::intptr_t SimShell::ShellExecuteW(HWnd owner, const String& operation, const String& file,
                                     const String& parameters, const String& directory, int showCommand) {
  executions_.push_back({owner, operation, file, parameters, directory, showCommand});
  if (forcedExecutionResult_ != 0) return forcedExecutionResult_;
  if (IsFullPath(file) && !files_.Exists(file)) return SE_ERR_FNF;
  return OpenedInstance;
}

long SimShell::GetFolderPath(int folder, std::uint32_t type, AnsiString& path) {
  String found;
  long result = GetFolderPathW(folder, type, found);
  path = result == S_OK ? Windows1252FromText(found) : AnsiString();
  return result;
}

long SimShell::GetFolderPathW(int folder, std::uint32_t, String& path) {
  // The mask drops flag bits such as CSIDL_FLAG_CREATE before the table lookup; the type argument
  // is ignored.
  auto known = folders_.find(folder & CSIDL_MASK);
  if (known == folders_.end()) return E_INVALIDARG;
  if (!files_.Exists(known->second)) {
    if (!(folder & CSIDL_FLAG_CREATE)) return HRESULT_FILE_NOT_FOUND;
    files_.MakeFolder(known->second);
  }
  path = known->second;
  return S_OK;
}

ItemIdList SimShell::BrowseForFolder(HWnd owner, const String& title, std::uint32_t flags,
                                     platform::BrowseCallback callback, std::intptr_t data) {
  const char16_t* initialFolder = reinterpret_cast<const char16_t*>(data);
  browses_.push_back({owner, title, flags, initialFolder ? String(initialFolder) : String()});
  if (callback) callback(BrowseDialog, BFFM_INITIALIZED, 0, data);
  if (!browseAnswer_) return ItemIdList::Null;
  std::uintptr_t item = nextItemList_++;
  itemLists_[item] = browseAnswer_->path;
  return static_cast<ItemIdList>(item);
}

bool SimShell::GetPathFromIDListW(ItemIdList item, String& path) {
  auto found = itemLists_.find(static_cast<std::uintptr_t>(item));
  // False for an item never handed out or already freed, and for an item chosen without a
  // file-system path.
  bool hasPath = found != itemLists_.end() && found->second.has_value();
  path = hasPath ? *found->second : String();
  return hasPath;
}

// Erasing the item lowers LiveItemLists() by one, and later GetPathFromIDListW calls on it fail.
void SimShell::CoTaskMemFree(ItemIdList item) { itemLists_.erase(static_cast<std::uintptr_t>(item)); }

}  // namespace sim
