/*
 * Keeps a tree of keys under four predefined roots and serves the registry calls from it. Set-up
 * calls take a root and a path, which Resolve splits and, for a 32-bit view on 64-bit Windows,
 * redirects under WOW6432Node before Find or Create walks the tree. OpenKey stores each handle as
 * a location plus the rights granted, and later calls go through Use, which checks those rights
 * and looks the key up again by path. Values are raw bytes; the Ansi calls convert string types
 * between Windows-1252 and UTF-16.
 */
#include "sim/SimRegistry.h"

#include <algorithm>
#include <cstring>

#include "platform/WindowsConstants.h"
#include "sim/Windows1252.h"

namespace sim {
namespace {

constexpr long ERROR_BAD_PATHNAME = 161;
constexpr long ERROR_KEY_DELETED = 1018;
constexpr std::uint32_t ViewFlags = KEY_WOW64_64KEY | KEY_WOW64_32KEY;
constexpr std::uint32_t AllAccess = 0xFFFFFFFF;

// Registry names compare without case. Upper-casing ASCII and Latin-1 covers
// every name the program and its tests use.
char16_t Upper(char16_t unit) {
  if (unit >= u'a' && unit <= u'z') return unit - 0x20;
  // Latin-1 small letters 0xE0 to 0xFE, except the division sign at 0xF7, map to their capitals
  // 0x20 lower, so é (0xE9) matches É (0xC9).
  if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return unit - 0x20;
  return unit;
}

String Folded(const String& name) {
  String folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), Upper);
  return folded;
}

bool SameName(const String& a, const String& b) { return Folded(a) == Folded(b); }

bool IsStringType(std::uint32_t type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::vector<std::uint8_t> BytesOf(std::u16string_view text) {
  std::vector<std::uint8_t> bytes(text.size() * sizeof(char16_t));
  std::memcpy(bytes.data(), text.data(), bytes.size());
  return bytes;
}

std::u16string_view UnitsOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / sizeof(char16_t)};
}

}  // namespace

struct SimRegistry::Key {
  String name;
  std::vector<std::unique_ptr<Key>> subKeys;  // sorted by upper-cased name, as Windows enumerates
  std::vector<Value> values;                  // in creation order
  std::uint32_t allowedAccess = AllAccess;

  Key* SubKey(const String& wanted) const {
    for (const auto& sub : subKeys) {
      if (SameName(sub->name, wanted)) return sub.get();
    }
    return nullptr;
  }

  Key& AddSubKey(const String& subName) {
    auto at = std::find_if(subKeys.begin(), subKeys.end(),
                           [&](const auto& sub) { return Folded(sub->name) > Folded(subName); });
    auto added = subKeys.insert(at, std::make_unique<Key>());
    (*added)->name = subName;
    return **added;
  }

  Value* FindValue(const String& wanted) {
    for (Value& value : values) {
      if (SameName(value.name, wanted)) return &value;
    }
    return nullptr;
  }
};

SimRegistry::SimRegistry(bool windowsIs64Bit) : windowsIs64Bit_(windowsIs64Bit) {
  for (HKey root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
    roots_[root] = std::make_unique<Key>();
  }
  CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE", KEY_WOW64_64KEY);
  CreateKey(HKEY_LOCAL_MACHINE, u"SYSTEM", KEY_WOW64_64KEY);
  CreateKey(HKEY_CURRENT_USER, u"Software");
  if (windowsIs64Bit_) CreateKey(HKEY_LOCAL_MACHINE, u"SOFTWARE\\WOW6432Node", KEY_WOW64_64KEY);
}

SimRegistry::~SimRegistry() = default;

SimRegistry::Path SimRegistry::Redirected(HKey root, Path path, std::uint32_t view) const {
  bool thirtyTwoBitView = windowsIs64Bit_ && (view & KEY_WOW64_64KEY) == 0;
  if (!thirtyTwoBitView || root != HKEY_LOCAL_MACHINE || path.empty() || !SameName(path[0], u"SOFTWARE")) {
    return path;
  }
  // On 64-bit Windows with a view lacking KEY_WOW64_64KEY, {SOFTWARE, Vendor} becomes {SOFTWARE,
  // WOW6432Node, Vendor}, while a path already naming WOW6432Node is left alone so it is not
  // doubled.
  if (path.size() < 2 || !SameName(path[1], u"WOW6432Node")) path.insert(path.begin() + 1, u"WOW6432Node");
  return path;
}

SimRegistry::Path SimRegistry::Split(const String& path) {
  Path components;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == String::npos) end = path.size();
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

SimRegistry::Location SimRegistry::Resolve(HKey root, const String& path, std::uint32_t view) const {
  return {root, Redirected(root, Split(path), view)};
}

SimRegistry::Key* SimRegistry::Find(const Location& location) const {
  auto root = roots_.find(location.root);
  if (root == roots_.end()) return nullptr;
  Key* key = root->second.get();
  for (const String& component : location.path) {
    key = key->SubKey(component);
    if (!key) return nullptr;
  }
  return key;
}

SimRegistry::Key& SimRegistry::Create(const Location& location) {
  // roots_.at throws std::out_of_range for a root other than the four the constructor made;
  // missing keys along the path are created in order.
  Key* key = roots_.at(location.root).get();
  for (const String& component : location.path) {
    Key* sub = key->SubKey(component);
    key = sub ? sub : &key->AddSubKey(component);
  }
  return *key;
}

void SimRegistry::CreateKey(HKey root, const String& path, std::uint32_t view) { Create(Resolve(root, path, view)); }

void SimRegistry::DeleteKey(HKey root, const String& path, std::uint32_t view) {
  Location location = Resolve(root, path, view);
  // An empty path names a root, which is never deleted; a missing parent or name also leaves the
  // tree unchanged.
  if (location.path.empty()) return;
  String name = location.path.back();
  location.path.pop_back();
  Key* parent = Find(location);
  if (!parent) return;
  // Erasing the sub-key frees its whole subtree; open handles to it stay in handles_ and then get
  // ERROR_KEY_DELETED from Use.
  std::erase_if(parent->subKeys, [&](const auto& sub) { return SameName(sub->name, name); });
}

bool SimRegistry::KeyExists(HKey root, const String& path, std::uint32_t view) const {
  return Find(Resolve(root, path, view)) != nullptr;
}

void SimRegistry::PutValue(HKey root, const String& path, const String& name, std::uint32_t type,
                           std::vector<std::uint8_t> data, std::uint32_t view) {
  Store(Create(Resolve(root, path, view)), name, type, std::move(data));
}

void SimRegistry::PutString(HKey root, const String& path, const String& name, const String& text,
                            std::uint32_t type, std::uint32_t view) {
  // The stored data includes one terminating zero unit, so the text ab is stored as 6 bytes.
  PutValue(root, path, name, type, BytesOf(std::u16string_view(text.c_str(), text.size() + 1)), view);
}

void SimRegistry::PutDword(HKey root, const String& path, const String& name, std::uint32_t value,
                           std::uint32_t view) {
  std::vector<std::uint8_t> data(sizeof value);
  std::memcpy(data.data(), &value, sizeof value);
  PutValue(root, path, name, REG_DWORD, std::move(data), view);
}

std::optional<SimRegistry::Value> SimRegistry::FindValue(HKey root, const String& path, const String& name,
                                                         std::uint32_t view) const {
  Key* key = Find(Resolve(root, path, view));
  Value* value = key ? key->FindValue(name) : nullptr;
  if (!value) return std::nullopt;
  return *value;
}

void SimRegistry::RestrictAccess(HKey root, const String& path, std::uint32_t allowed, std::uint32_t view) {
  Create(Resolve(root, path, view)).allowedAccess = allowed;
}

void SimRegistry::Store(Key& key, const String& name, std::uint32_t type, std::vector<std::uint8_t> data) {
  // Overwriting keeps the value's place in enumeration order and the case of its first name.
  if (Value* existing = key.FindValue(name)) {
    existing->type = type;
    existing->data = std::move(data);
  } else {
    key.values.push_back({name, type, std::move(data)});
  }
}

long SimRegistry::Use(HKey handle, std::uint32_t needed, Key*& key) const {
  key = nullptr;
  if (roots_.count(handle)) {
    key = roots_.at(handle).get();
    return ERROR_SUCCESS;
  }
  auto open = handles_.find(handle);
  if (open == handles_.end()) return ERROR_INVALID_HANDLE;
  // Rights are those granted at open, so a handle opened only with KEY_QUERY_VALUE gets
  // ERROR_ACCESS_DENIED from SetValue.
  if ((open->second.access & needed) != needed) return ERROR_ACCESS_DENIED;
  // The key is found again by path on each use, so a key deleted and made again at the same path
  // is reached through the old handle.
  key = Find(open->second.location);
  return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

long SimRegistry::OpenKey(HKey parent, const String& subKey, std::uint32_t access, HKey& result) {
  result = HKey::Null;
  // Recorded before any check, so refused and failed opens are listed too.
  openRequests_.push_back({subKey, access});
  Location base;
  if (roots_.count(parent)) {
    base = {parent, {}};
  } else if (auto open = handles_.find(parent); open != handles_.end()) {
    base = open->second.location;
  } else {
    return ERROR_INVALID_HANDLE;
  }
  if (!subKey.empty() && subKey.front() == u'\\') return ERROR_BAD_PATHNAME;

  Path whole = base.path;
  for (String& component : Split(subKey)) whole.push_back(std::move(component));
  // Redirection applies to the whole path with this call's view, so on 64-bit Windows a child
  // opened with view 0 under a handle opened on SOFTWARE with KEY_WOW64_64KEY lands under
  // WOW6432Node.
  Location location{base.root, Redirected(base.root, whole, access & ViewFlags)};
  Key* key = Find(location);
  if (!key) return ERROR_FILE_NOT_FOUND;
  std::uint32_t wanted = access & ~ViewFlags;
  // View flags are dropped before the check and not kept; the handle gets exactly the rights asked
  // for, so asking for 0 gives a handle every checked call refuses.
  if ((wanted & ~key->allowedAccess) != 0) return ERROR_ACCESS_DENIED;

  // Handles start at 0x1000 and step by 4; the counter only grows, so a closed handle's value is
  // not handed out again.
  result = static_cast<HKey>(nextHandle_);
  nextHandle_ += 4;
  handles_[result] = {location, wanted};
  return ERROR_SUCCESS;
}

long SimRegistry::Reply(const Value& value, std::vector<std::uint8_t> data, std::uint32_t* type,
                        std::uint8_t* buffer, std::uint32_t* size) const {
  if (type) *type = value.type;
  // With no buffer the call only reports the needed size in bytes.
  if (!buffer) {
    if (size) *size = static_cast<std::uint32_t>(data.size());
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  // When the buffer is too small nothing is copied and *size is set to the needed length: a 6-byte
  // value with *size 4 returns ERROR_MORE_DATA and *size 6.
  bool fits = *size >= data.size();
  *size = static_cast<std::uint32_t>(data.size());
  if (!fits) return ERROR_MORE_DATA;
  std::copy(data.begin(), data.end(), buffer);
  return ERROR_SUCCESS;
}

long SimRegistry::QueryValue(HKey handle, const String& name, std::uint32_t* type, std::uint8_t* data,
                             std::uint32_t* size) {
  Key* key;
  if (long status = Use(handle, KEY_QUERY_VALUE, key)) return status;
  Value* value = key->FindValue(name);
  if (!value) return ERROR_FILE_NOT_FOUND;
  return Reply(*value, value->data, type, data, size);
}

long SimRegistry::QueryValueAnsi(HKey handle, const AnsiString& name, std::uint32_t* type, std::uint8_t* data,
                                 std::uint32_t* size) {
  Key* key;
  if (long status = Use(handle, KEY_QUERY_VALUE, key)) return status;
  Value* value = key->FindValue(Windows1252ToText(name));
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (!IsStringType(value->type)) return Reply(*value, value->data, type, data, size);
  // String values are converted from the stored UTF-16 units to Windows-1252, and the size
  // reported is that of the converted bytes rather than the stored ones.
  AnsiString text = Windows1252FromText(UnitsOf(value->data));
  return Reply(*value, {text.begin(), text.end()}, type, data, size);
}

long SimRegistry::SetValue(HKey handle, const String& name, std::uint32_t type, const std::uint8_t* data,
                           std::uint32_t size) {
  Key* key;
  if (long status = Use(handle, KEY_SET_VALUE, key)) return status;
  Store(*key, name, type, std::vector<std::uint8_t>(data, data + size));
  return ERROR_SUCCESS;
}

long SimRegistry::SetValueAnsi(HKey handle, const AnsiString& name, std::uint32_t type, const std::uint8_t* data,
                               std::uint32_t size) {
  Key* key;
  if (long status = Use(handle, KEY_SET_VALUE, key)) return status;
  std::vector<std::uint8_t> stored(data, data + size);
  // String data is widened from Windows-1252 to UTF-16 so it is stored the way SetValue and
  // PutString store it; other types keep their bytes as passed.
  if (IsStringType(type)) {
    stored = BytesOf(Windows1252ToText(std::string_view(reinterpret_cast<const char*>(data), size)));
  }
  Store(*key, Windows1252ToText(name), type, std::move(stored));
  return ERROR_SUCCESS;
}

long SimRegistry::EnumKey(HKey handle, std::uint32_t index, String& name) {
  Key* key;
  if (long status = Use(handle, KEY_ENUMERATE_SUB_KEYS, key)) return status;
  if (index >= key->subKeys.size()) return ERROR_NO_MORE_ITEMS;
  name = key->subKeys[index]->name;
  return ERROR_SUCCESS;
}

long SimRegistry::EnumValue(HKey handle, std::uint32_t index, String& name) {
  Key* key;
  if (long status = Use(handle, KEY_QUERY_VALUE, key)) return status;
  if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
  name = key->values[index].name;
  return ERROR_SUCCESS;
}

long SimRegistry::CloseKey(HKey handle) {
  // Closing a predefined root succeeds and leaves it usable.
  if (roots_.count(handle)) return ERROR_SUCCESS;
  return handles_.erase(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace sim
