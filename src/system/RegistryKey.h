// The registry key object every page uses: one root, at most one open sub-key,
// typed reads and writes. Opening never creates a key. Reads and writes on
// the open key throw OperationError with the texts the user sees; opening
// reports by return value. Destroying the object closes the key unflushed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/RegistryHandle.h"
#include "platform/Text.h"

class RegistryKey {
 public:
  RegistryKey();
  explicit RegistryKey(HKey root);
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKey RootKey() const { return root_; }
  void SetRootKey(HKey root);
  // The open key's handle, HKey::Null when none is open.
  HKey CurrentKey() const { return current_; }

  // Tries KEY_READ, then 0x20009, then KEY_QUERY_VALUE. Closes any open key first.
  bool OpenKeyReadOnly(const String& subKey);
  // KEY_ALL_ACCESS; false when the key is missing or refused.
  bool OpenKey(const String& subKey);
  void CloseKey();

  bool ValueExists(const String& name);
  bool ReadBool(const String& name);
  std::int32_t ReadInteger(const String& name);
  // REG_SZ or REG_EXPAND_SZ as stored; a missing value reads as empty.
  String ReadString(const String& name);
  std::vector<String> GetValueNames();
  std::vector<String> GetKeyNames();

  void WriteBool(const String& name, bool value);
  void WriteInteger(const String& name, std::int32_t value);
  void WriteString(const String& name, const String& value);
  void WriteExpandString(const String& name, const String& value);

 private:
  bool Open(const String& subKey, std::uint32_t access);
  std::uint32_t ReadDword(const String& name);
  void WriteText(const String& name, const String& value, std::uint32_t type);
  void WriteData(const String& name, std::uint32_t type, const std::uint8_t* data, std::uint32_t size);

  HKey root_;
  HKey current_ = HKey::Null;
};
