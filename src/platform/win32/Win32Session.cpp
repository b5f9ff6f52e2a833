#include "platform/win32/Win32Session.h"

#include "platform/win32/NativeWindows.h"

#include <string>

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

HANDLE Native(TokenHandle token) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(token)); }

long Result(BOOL succeeded) { return succeeded ? ERROR_SUCCESS : static_cast<long>(GetLastError()); }

using IsPwrHibernateAllowedFunction = BOOLEAN(WINAPI*)();

// powrprof.dll is no known DLL: imported by name, it would be looked for
// beside the program before the system folder, and a copy planted there
// would run with our administrator rights before any of our code. So it is
// loaded by its full path when asked, as the power-plan binding loads it.
class PowerProfileLibrary {
 public:
  PowerProfileLibrary() {
    wchar_t folder[MAX_PATH];
    UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    module_ = LoadLibraryW((std::wstring(folder, length) + L"\\powrprof.dll").c_str());
  }
  ~PowerProfileLibrary() {
    if (module_) FreeLibrary(module_);
  }
  PowerProfileLibrary(const PowerProfileLibrary&) = delete;
  PowerProfileLibrary& operator=(const PowerProfileLibrary&) = delete;

  void* Find(const char* name) const {
    return module_ ? reinterpret_cast<void*>(GetProcAddress(module_, name)) : nullptr;
  }

 private:
  HMODULE module_ = nullptr;
};

}  // namespace

long Win32Session::OpenProcessToken(std::uint32_t access, TokenHandle& token) {
  HANDLE opened = nullptr;
  long status = Result(::OpenProcessToken(GetCurrentProcess(), access, &opened));
  token = static_cast<TokenHandle>(reinterpret_cast<ULONG_PTR>(opened));
  return status;
}

long Win32Session::LookupPrivilegeValue(const String& systemName, const String& name, platform::Luid& luid) {
  LUID found{};
  long status = Result(LookupPrivilegeValueW(systemName.empty() ? nullptr : Wide(systemName), Wide(name), &found));
  luid = {found.LowPart, found.HighPart};
  return status;
}

long Win32Session::AdjustTokenPrivilege(TokenHandle token, const platform::Luid& privilege,
                                        std::uint32_t attributes) {
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Luid.LowPart = privilege.lowPart;
  privileges.Privileges[0].Luid.HighPart = privilege.highPart;
  privileges.Privileges[0].Attributes = attributes;
  // Success with a privilege the token lacks still sets ERROR_NOT_ALL_ASSIGNED.
  SetLastError(ERROR_SUCCESS);
  AdjustTokenPrivileges(Native(token), FALSE, &privileges, 0, nullptr, nullptr);
  return static_cast<long>(GetLastError());
}

long Win32Session::CloseHandle(TokenHandle token) { return Result(::CloseHandle(Native(token))); }

long Win32Session::ExitWindowsEx(std::uint32_t flags, std::uint32_t reason) {
  return Result(::ExitWindowsEx(flags, reason));
}

bool Win32Session::IsPwrHibernateAllowed() {
  PowerProfileLibrary library;
  auto isAllowed = reinterpret_cast<IsPwrHibernateAllowedFunction>(library.Find("IsPwrHibernateAllowed"));
  return isAllowed && isAllowed();
}

}  // namespace win32
