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

int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
  const BrowseCall* call = reinterpret_cast<const BrowseCall*>(data);
  return call->callback(static_cast<HWnd>(reinterpret_cast<std::uintptr_t>(dialog)), message, lParam, call->data);
}

// The new dialog style hosts COM controls and needs an apartment on the
// calling thread; the program does not keep one, so the browser brings its
// own and leaves one that was there alone.
class ApartmentForDialog {
 public:
  ApartmentForDialog() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ApartmentForDialog() {
    if (initialized_) CoUninitialize();
  }
  ApartmentForDialog(const ApartmentForDialog&) = delete;
  ApartmentForDialog& operator=(const ApartmentForDialog&) = delete;

 private:
  bool initialized_;
};

}  // namespace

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
  return SHFileOperationW(&operation);
}

long Win32Shell::GetFolderPath(int folder, std::uint32_t type, AnsiString& path) {
  char buffer[MAX_PATH] = {};
  HRESULT result = SHGetFolderPathA(nullptr, folder, nullptr, type, buffer);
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
  ApartmentForDialog apartment;
  wchar_t displayName[MAX_PATH] = {};
  BrowseCall call{callback, data};
  BROWSEINFOW info{};
  info.hwndOwner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = Wide(title);
  info.ulFlags = flags;
  info.lpfn = BrowseCallbackProc;
  info.lParam = reinterpret_cast<LPARAM>(&call);
  return static_cast<ItemIdList>(reinterpret_cast<std::uintptr_t>(SHBrowseForFolderW(&info)));
}

bool Win32Shell::GetPathFromIDListW(ItemIdList item, String& path) {
  wchar_t buffer[MAX_PATH] = {};
  bool found = SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(static_cast<std::uintptr_t>(item)), buffer);
  path = found ? FromWide(buffer, wcslen(buffer)) : String();
  return found;
}

void Win32Shell::CoTaskMemFree(ItemIdList item) {
  ::CoTaskMemFree(reinterpret_cast<void*>(static_cast<std::uintptr_t>(item)));
}

}  // namespace win32
