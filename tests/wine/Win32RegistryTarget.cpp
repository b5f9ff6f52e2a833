// The Wine tier's registry contract target: the real registry through the
// Win32 adapter, with scratch keys made and removed by the plain API.
#include "platform/win32/NativeWindows.h"

#include <sddl.h>

#include <vector>

#include "contract/RegistryContract.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Registry.h"

namespace {

// The contract's HKey carries a native handle value, such as a predefined root, as an integer; it
// is widened back into an HKEY.
HKEY Native(HKey key) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(key)); }

struct Restricted {
  HKey root;
  String path;
};

class Win32RegistryTarget final : public RegistryContractTarget {
 public:
  ~Win32RegistryTarget() override {
    // Every key made read-only gets back a DACL that gives everyone full key access, so its later
    // deletion is not blocked.
    for (const Restricted& key : restricted_) SetSecurity(key.root, key.path, L"D:(A;;KA;;;WD)");
  }

  platform::Registry& registry() override { return registry_; }

  void CreateKey(HKey root, const String& path, std::uint32_t view) override {
    HKEY key = nullptr;
    if (RegCreateKeyExW(Native(root), win32::Wide(path), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
      RegCloseKey(key);
    }
  }

  void DeleteTree(HKey root, const String& path, std::uint32_t view) override {
    // Access is given back to the restricted keys first, because a key limited to reading cannot
    // be deleted.
    for (const Restricted& key : restricted_) SetSecurity(key.root, key.path, L"D:(A;;KA;;;WD)");
    // "A\B\C" splits into parent "A\B" and name "C"; a path with no backslash has an empty parent,
    // which opens the root itself.
    size_t split = path.rfind(u'\\');
    String parentPath = split == String::npos ? String() : path.substr(0, split);
    String name = split == String::npos ? path : path.substr(split + 1);
    HKEY parent = nullptr;
    if (RegOpenKeyExW(Native(root), win32::Wide(parentPath), 0, KEY_ALL_ACCESS | view, &parent) != ERROR_SUCCESS) {
      return;
    }
    RegDeleteTreeW(parent, win32::Wide(name));
    // The key itself is deleted in the requested view, so under WOW64 the key in the right view
    // goes.
    RegDeleteKeyExW(parent, win32::Wide(name), view, 0);
    RegCloseKey(parent);
  }

  bool RestrictToReading(HKey root, const String& path, std::string& why) override {
    // A protected DACL ("P") that keeps no inherited entries and allows everyone only key reading.
    if (!SetSecurity(root, path, L"D:P(A;;KR;;;WD)")) {
      why = "the key's security could not be set";
      return false;
    }
    // The key is recorded before the probe, so its access is given back even when the check below
    // fails.
    restricted_.push_back({root, path});
    HKEY probe = nullptr;
    // If full access can still be obtained, the new DACL is not enforced.
    if (RegOpenKeyExW(Native(root), win32::Wide(path), 0, KEY_ALL_ACCESS, &probe) == ERROR_SUCCESS) {
      RegCloseKey(probe);
      why = "this Windows does not enforce registry key security (Wine 8 grants every access)";
      return false;
    }
    return true;
  }

  bool HasRegistryViews() override {
    BOOL wow64 = FALSE;
    // Separate registry views exist only for a 32-bit process on 64-bit Windows; a failed call
    // counts as no views.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
  }

 private:
  static bool SetSecurity(HKey root, const String& path, const wchar_t* descriptorText) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptorText, SDDL_REVISION_1, &descriptor, nullptr)) {
      return false;
    }
    HKEY key = nullptr;
    // Opening with only WRITE_DAC is enough to replace the DACL.
    bool done = RegOpenKeyExW(Native(root), win32::Wide(path), 0, WRITE_DAC, &key) == ERROR_SUCCESS &&
                RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    if (key) RegCloseKey(key);
    // The converted descriptor is allocated with LocalAlloc, so it is freed with LocalFree even
    // when setting it failed.
    LocalFree(descriptor);
    return done;
  }

  win32::Win32Registry registry_;
  std::vector<Restricted> restricted_;
};

}  // namespace

std::unique_ptr<RegistryContractTarget> MakeRegistryContractTarget() {
  return std::make_unique<Win32RegistryTarget>();
}
