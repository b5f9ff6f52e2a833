/*
 * Wraps shell calls: file operations, ShellExecuteW, known-folder paths and the folder browser.
 * Strings are widened with Wide, and empty optional strings become null. ShellExecuteW and the
 * folder browser each open a COM apartment for the length of the call through ApartmentForShell. A
 * non-null item list from BrowseForFolder is turned into a path with GetPathFromIDListW and then
 * freed with CoTaskMemFree. The portable browse callback reaches the shell through a BrowseCall
 * struct that lives on BrowseForFolder's stack.
 */
#include "platform/win32/Win32Shell.h"

#include "platform/win32/NativeWindows.h"
#include "platform/win32/WideText.h"

namespace win32 {
namespace {

// What the shell's callback parameter carries to the portable callback.
struct BrowseCall {
  platform::BrowseCallback callback;
  std::intptr_t data;
};

// Runs on the calling thread while SHBrowseForFolderW is still inside; data is the address of the
// BrowseCall, which is valid only until BrowseForFolder returns.
int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
  const BrowseCall* call = reinterpret_cast<const BrowseCall*>(data);
  // The dialog handle is passed on as an HWnd integer, and the callback's return value goes back
  // to the dialog.
  return call->callback(static_cast<HWnd>(reinterpret_cast<std::uintptr_t>(dialog)), message, lParam, call->data);
}

// The folder browser's new dialog style hosts COM controls, and ShellExecuteW
// may hand a file to a shell extension: both need an apartment on the calling
// thread. The program does not keep one, so each such call brings its own and
// leaves one that was there alone.
class ApartmentForShell {
 public:
  // S_FALSE for an apartment that already exists still counts as success and so is balanced by
  // CoUninitialize, while RPC_E_CHANGED_MODE fails and leaves a multithreaded apartment untouched.
  ApartmentForShell() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ApartmentForShell() {
    if (initialized_) CoUninitialize();
  }
  ApartmentForShell(const ApartmentForShell&) = delete;
  ApartmentForShell& operator=(const ApartmentForShell&) = delete;

 private:
  bool initialized_;
};

HWND ToNative(HWnd window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// An empty string becomes null so the shell applies its default; for example, an empty operation
// selects the default verb.
const wchar_t* WideOrNull(const String& text) { return text.empty() ? nullptr : Wide(text); }

}  // namespace

// from and to are lists of NUL-terminated paths ended by an extra NUL, the format SHFileOperationW
// requires, so they are passed as raw char16_t pointers.
int Win32Shell::FileOperation(std::uint32_t function, const char16_t* from, const char16_t* to,
                              std::uint16_t flags, const String& progressTitle) {
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = nullptr;
  operation.wFunc = function;
  operation.pFrom = reinterpret_cast<const wchar_t*>(from);
  operation.pTo = reinterpret_cast<const wchar_t*>(to);
  operation.fFlags = flags;
  operation.fAnyOperationsAborted = FALSE;
  operation.hNameMappings = nullptr;
  operation.lpszProgressTitle = Wide(progressTitle);
  // Returns 0 on success and a nonzero error code otherwise.
  return SHFileOperationW(&operation);
}

std::intptr_t Win32Shell::ShellExecuteW(HWnd owner, const String& operation, const String& file,
                                       const String& parameters, const String& directory, int showCommand) {
  ApartmentForShell apartment;
  HINSTANCE result = ::ShellExecuteW(ToNative(owner), WideOrNull(operation), Wide(file), WideOrNull(parameters),
                                     WideOrNull(directory), showCommand);
  // The result is not a real instance handle; any value above 32 means success.
  return reinterpret_cast<std::intptr_t>(result);
}

long Win32Shell::GetFolderPath(int folder, std::uint32_t type, AnsiString& path) {
  char buffer[MAX_PATH] = {};
  HRESULT result = SHGetFolderPathA(nullptr, folder, nullptr, type, buffer);
  // On failure the out-parameter is emptied rather than left with its old contents.
  path = SUCCEEDED(result) ? AnsiString(buffer) : AnsiString();
  return result;
}

long Win32Shell::GetFolderPathW(int folder, std::uint32_t type, String& path) {
  wchar_t buffer[MAX_PATH] = {};
  HRESULT result = SHGetFolderPathW(nullptr, folder, nullptr, type, buffer);
  path = SUCCEEDED(result) ? FromWide(buffer, wcslen(buffer)) : String();
  return result;
}

ItemIdList Win32Shell::BrowseForFolder(HWnd owner, const String& title, std::uint32_t flags,
                                       platform::BrowseCallback callback, std::intptr_t data) {
  ApartmentForShell apartment;
  wchar_t displayName[MAX_PATH] = {};
  BrowseCall call{callback, data};
  BROWSEINFOW info{};
  info.hwndOwner = ToNative(owner);
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = Wide(title);
  info.ulFlags = flags;
  info.lpfn = BrowseCallbackProc;
  // call lives in this stack frame, which outlasts the modal dialog and every callback it makes.
  info.lParam = reinterpret_cast<LPARAM>(&call);
  // Null when the user cancels or the dialog fails.
  return static_cast<ItemIdList>(reinterpret_cast<std::uintptr_t>(SHBrowseForFolderW(&info)));
}

bool Win32Shell::GetPathFromIDListW(ItemIdList item, String& path) {
  wchar_t buffer[MAX_PATH] = {};
  // The buffer must hold MAX_PATH characters; an item that is not a file-system folder yields
  // false and an empty path.
  bool found = SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(static_cast<std::uintptr_t>(item)), buffer);
  path = found ? FromWide(buffer, wcslen(buffer)) : String();
  return found;
}

// Item lists from SHBrowseForFolderW are allocated with the COM task allocator, so they are
// released here and nowhere else.
void Win32Shell::CoTaskMemFree(ItemIdList item) {
  ::CoTaskMemFree(reinterpret_cast<void*>(static_cast<std::uintptr_t>(item)));
}

}  // namespace win32
