// The Wine tier's machine contract target: the Win32 adapters, with a
// scratch folder under the temporary folder made and removed by plain API.
#include "platform/win32/NativeWindows.h"

#include <filesystem>
#include <vector>

#include "contract/MachineContract.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Machine.h"

namespace {

// A subkey below HKEY_CURRENT_USER, which the target's registry contract scratch key uses and
// removes.
const wchar_t ScratchKey[] = L"Software\\TunaraMachineTest";

class Win32MachineTarget final : public MachineContractTarget {
 public:
  ~Win32MachineTarget() override {
    // The key and its contents are removed, each environment variable the contract set is deleted
    // by passing a null value, and the scratch folder is removed only if ScratchFolder was ever
    // called.
    RegDeleteTreeW(HKEY_CURRENT_USER, ScratchKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, ScratchKey);
    for (const String& name : variables_) SetEnvironmentVariableW(win32::Wide(name), nullptr);
    if (scratch_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(win32::Wide(scratch_)), ignored);
  }

  platform::Machine& machine() override { return machine_; }

  String ScratchFolder() override {
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns the folder with a trailing backslash, so the name is appended directly;
    // the process id keeps concurrent runs apart.
    scratch_ = win32::FromWide(temp, length) + u"TunaraScratch" + win32::FromWide(std::to_wstring(GetCurrentProcessId()));
    std::error_code ignored;
    // Whatever an earlier run left is removed first, so each call hands out an empty folder.
    std::filesystem::remove_all(std::filesystem::path(win32::Wide(scratch_)), ignored);
    CreateDirectoryW(win32::Wide(scratch_), nullptr);
    return scratch_;
  }

  String ScratchRegistryKey() override {
    HKEY key = nullptr;
    // The old tree is deleted before the key is created, so the contract always starts from an
    // empty key; the path returned is relative to HKEY_CURRENT_USER.
    RegDeleteTreeW(HKEY_CURRENT_USER, ScratchKey);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
      RegCloseKey(key);
    }
    return win32::FromWide(ScratchKey);
  }

  void SetEnvironmentVariable(const String& name, const String& value) override {
    SetEnvironmentVariableW(win32::Wide(name), win32::Wide(value));
    // Each name is kept so the destructor can delete it; a name set twice is recorded twice.
    variables_.push_back(name);
  }

  bool MakeDirectoryLink(const String& link, const String& target, std::string& why) override {
    // Wine 8's CreateSymbolicLinkW is a stub that reports success, so the
    // link is looked for afterwards.
    CreateSymbolicLinkW(win32::Wide(link), win32::Wide(target), SYMBOLIC_LINK_FLAG_DIRECTORY);
    // The link is accepted only if it now exists as a reparse point, whatever the create call
    // reported.
    DWORD attributes = GetFileAttributesW(win32::Wide(link));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    why = "this Windows cannot make directory symbolic links (Wine 8 lacks them)";
    return false;
  }

  // 1252 is the Western European ANSI code page.
  bool AnsiCodePageIsWestern() override { return GetACP() == 1252; }

  bool EnforcesReadOnlyFiles(std::string& why) override {
    // The probe goes into scratch_, so ScratchFolder must have been called first.
    String probe = scratch_ + u"\\readonly.probe";
    HANDLE file = CreateFileW(win32::Wide(probe), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
    SetFileAttributesW(win32::Wide(probe), FILE_ATTRIBUTE_READONLY);
    // Read-only is enforced when reopening the read-only file for writing fails.
    file = CreateFileW(win32::Wide(probe), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    bool enforced = file == INVALID_HANDLE_VALUE;
    if (!enforced) CloseHandle(file);
    // The attribute is cleared before the delete, because a read-only file cannot be deleted.
    SetFileAttributesW(win32::Wide(probe), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(win32::Wide(probe));
    if (!enforced) why = "Wine keeps read-only files as Unix permissions, which do not bind the root user";
    return enforced;
  }

  bool ShellFailsOnMissingWildcardFolders(std::string& why) override {
    why = "Wine 8's shell reports success for a wildcard in a missing folder";
    return false;
  }

  bool ReportsMissingDrivesAsMissingPaths(std::string& why) override {
    why = "Wine 8 reports a path on a missing drive as a missing file";
    return false;
  }

 private:
  win32::Win32Machine machine_;
  String scratch_;
  std::vector<String> variables_;
};

}  // namespace

// The contract tests obtain their Win32 machine target through this factory.
std::unique_ptr<MachineContractTarget> MakeMachineContractTarget() {
  return std::make_unique<Win32MachineTarget>();
}
