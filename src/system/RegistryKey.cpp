/*
 * Implements RegistryKey on the machine's registry object: one root, at most one open handle in
 * current_, and typed reads and writes on it. Every Open closes the previous key first, so a
 * failed open leaves no key open. Reads query type and size first, then the data, and throw
 * OperationError through the three helpers on any failure. Writes go through WriteData, which
 * throws when the set fails.
 */
#include "system/RegistryKey.h"

#include <cstring>

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/OperationError.h"

namespace {

// KEY_READ without KEY_NOTIFY: some keys refuse change notification to
// non-administrators while still letting them read.
constexpr std::uint32_t KeyReadWithoutNotify = 0x20009;

platform::Registry& Registry() { return platform::TheMachine().registry(); }

[[noreturn]] void ThrowInvalidType(const String& name) {
  throw OperationError(TextFormat(u"Invalid data type for '%s'", name));
}
[[noreturn]] void ThrowGetFailed(const String& name) {
  throw OperationError(TextFormat(u"Failed to get data for '%s'", name));
}
[[noreturn]] void ThrowSetFailed(const String& name) {
  throw OperationError(TextFormat(u"Failed to set data for '%s'", name));
}

// Registry strings need not end in a zero, and may hold several: the text is
// everything up to the first zero or the end of the data.
String TextFromRegistryData(const std::vector<std::uint8_t>& data) {
  // An odd trailing byte is dropped: 7 bytes give 3 characters, copied from the first 6.
  String text(data.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
  // With no zero the whole data is kept; "ab\0cd" keeps "ab".
  size_t end = text.find(u'\0');
  if (end != String::npos) text.resize(end);
  return text;
}

// The first path separator is dropped, as "\SOFTWARE\..." names the same key
// as "SOFTWARE\..." relative to the root.
String WithoutLeadingSeparator(const String& subKey) {
  // Only one separator goes: a sub-key starting with two backslashes keeps the second.
  return !subKey.empty() && subKey.front() == u'\\' ? subKey.substr(1) : subKey;
}

}  // namespace

RegistryKey::RegistryKey() : RegistryKey(HKEY_CURRENT_USER) {}

RegistryKey::RegistryKey(HKey root) : root_(root) {}

RegistryKey::~RegistryKey() { CloseKey(); }

void RegistryKey::SetRootKey(HKey root) {
  CloseKey();
  root_ = root;
}

bool RegistryKey::OpenKeyReadOnly(const String& subKey) {
  // Each try goes through Open, which closes whatever is open, so a failed try leaves nothing
  // open; the narrowest right, KEY_QUERY_VALUE, is the last resort.
  return Open(subKey, KEY_READ) || Open(subKey, KeyReadWithoutNotify) || Open(subKey, KEY_QUERY_VALUE);
}

bool RegistryKey::OpenKey(const String& subKey) { return Open(subKey, KEY_ALL_ACCESS); }

bool RegistryKey::Open(const String& subKey, std::uint32_t access) {
  CloseKey();
  HKey opened = HKey::Null;
  if (Registry().OpenKey(root_, WithoutLeadingSeparator(subKey), access, opened) != ERROR_SUCCESS) return false;
  // current_ is set only after success, so after a failure it stays Null from the CloseKey above.
  current_ = opened;
  return true;
}

void RegistryKey::CloseKey() {
  // Nothing open, nothing to close; this makes CloseKey safe to call repeatedly from SetRootKey,
  // Open and the destructor.
  if (current_ == HKey::Null) return;
  Registry().CloseKey(current_);
  current_ = HKey::Null;
}

bool RegistryKey::ValueExists(const String& name) {
  // Only success counts: a missing value and a refused query both read as absent.
  return Registry().QueryValue(current_, name, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryKey::ReadBool(const String& name) { return ReadDword(name) != 0; }

// The stored bits are reinterpreted: 0xFFFFFFFF reads as -1.
std::int32_t RegistryKey::ReadInteger(const String& name) { return static_cast<std::int32_t>(ReadDword(name)); }

std::uint32_t RegistryKey::ReadDword(const String& name) {
  std::uint32_t type = REG_NONE;
  std::uint32_t size = 0;
  // The first query learns only type and size, so a wrong-typed value throws the type error before
  // any data is read.
  if (Registry().QueryValue(current_, name, &type, nullptr, &size) != ERROR_SUCCESS) ThrowGetFailed(name);
  if (type != REG_DWORD) ThrowInvalidType(name);
  std::uint8_t data[sizeof(std::uint32_t)] = {};
  size = sizeof data;
  // A DWORD whose stored size is not four bytes is treated as a failed read.
  if (Registry().QueryValue(current_, name, &type, data, &size) != ERROR_SUCCESS || size != sizeof data) {
    ThrowGetFailed(name);
  }
  std::uint32_t value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

String RegistryKey::ReadString(const String& name) {
  std::uint32_t type = REG_NONE;
  std::uint32_t size = 0;
  long status = Registry().QueryValue(current_, name, &type, nullptr, &size);
  // Only a missing value reads as empty; every other failure throws.
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) ThrowGetFailed(name);
  if (type != REG_SZ && type != REG_EXPAND_SZ) ThrowInvalidType(name);
  // Zero bytes of data is an empty string, with no second query.
  if (size == 0) return {};
  std::vector<std::uint8_t> data(size);
  if (Registry().QueryValue(current_, name, &type, data.data(), &size) != ERROR_SUCCESS) ThrowGetFailed(name);
  // The second query may write fewer bytes than the first reported; the vector is shrunk to what
  // was actually returned.
  data.resize(size);
  return TextFromRegistryData(data);
}

std::vector<String> RegistryKey::GetValueNames() {
  std::vector<String> names;
  String name;
  // Enumeration stops at the first index whose call fails, end of list or error alike, so a
  // failure midway returns the names found so far.
  for (std::uint32_t index = 0; Registry().EnumValue(current_, index, name) == ERROR_SUCCESS; ++index) {
    names.push_back(name);
  }
  return names;
}

std::vector<String> RegistryKey::GetKeyNames() {
  std::vector<String> names;
  String name;
  for (std::uint32_t index = 0; Registry().EnumKey(current_, index, name) == ERROR_SUCCESS; ++index) {
    names.push_back(name);
  }
  return names;
}

void RegistryKey::WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }

// The int32 bytes are copied as they are, so -1 is stored as the DWORD 0xFFFFFFFF and ReadInteger
// gives -1 back.
void RegistryKey::WriteInteger(const String& name, std::int32_t value) {
  std::uint8_t data[sizeof value];
  std::memcpy(data, &value, sizeof value);
  WriteData(name, REG_DWORD, data, sizeof data);
}

void RegistryKey::WriteString(const String& name, const String& value) { WriteText(name, value, REG_SZ); }

void RegistryKey::WriteExpandString(const String& name, const String& value) {
  WriteText(name, value, REG_EXPAND_SZ);
}

void RegistryKey::WriteText(const String& name, const String& value, std::uint32_t type) {
  // The stored size includes the terminating zero, which c_str() provides.
  std::uint64_t size = (std::uint64_t(value.size()) + 1) * sizeof(char16_t);
  // Guards the narrowing cast below: "ab" needs (2 + 1) * 2 = 6 bytes, and a size beyond
  // UINT32_MAX throws instead of writing a cut-off size.
  if (size > UINT32_MAX) ThrowSetFailed(name);
  WriteData(name, type, reinterpret_cast<const std::uint8_t*>(value.c_str()), static_cast<std::uint32_t>(size));
}

void RegistryKey::WriteData(const String& name, std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
  if (Registry().SetValue(current_, name, type, data, size) != ERROR_SUCCESS) ThrowSetFailed(name);
}
