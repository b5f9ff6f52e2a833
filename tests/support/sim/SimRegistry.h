// The simulated registry: keys with typed values, case-insensitive names,
// sub-keys enumerated in Windows' sorted order and values in creation order,
// per-handle access rights, a per-key access limit a test can set, and the
// 32/64-bit views a 32-bit process has on 64-bit Windows (its SOFTWARE key of
// the local machine is WOW6432Node unless KEY_WOW64_64KEY is asked for).
// Handles name a key by its path, so a key deleted under an open handle gives
// ERROR_KEY_DELETED rather than a dangling reference.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Registry.h"

namespace sim {

class SimRegistry final : public platform::Registry {
 public:
  struct Value {
    String name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };

  // A 32-bit process on 64-bit Windows unless told otherwise.
  explicit SimRegistry(bool windowsIs64Bit = true);
  ~SimRegistry() override;

  // Set-up and inspection for tests. `path` is relative to a predefined root;
  // `view` is 0, KEY_WOW64_32KEY or KEY_WOW64_64KEY as for OpenKey.
  void CreateKey(HKey root, const String& path, std::uint32_t view = 0);
  void DeleteKey(HKey root, const String& path, std::uint32_t view = 0);
  bool KeyExists(HKey root, const String& path, std::uint32_t view = 0) const;
  void PutValue(HKey root, const String& path, const String& name, std::uint32_t type,
                std::vector<std::uint8_t> data, std::uint32_t view = 0);
  void PutString(HKey root, const String& path, const String& name, const String& text,
                 std::uint32_t type = 0x1 /* REG_SZ */, std::uint32_t view = 0);
  void PutDword(HKey root, const String& path, const String& name, std::uint32_t value, std::uint32_t view = 0);
  std::optional<Value> FindValue(HKey root, const String& path, const String& name,
                                 std::uint32_t view = 0) const;
  // Opening the key for anything beyond `allowed` is refused with ERROR_ACCESS_DENIED.
  void RestrictAccess(HKey root, const String& path, std::uint32_t allowed, std::uint32_t view = 0);
  size_t OpenHandleCount() const { return handles_.size(); }

  // Every OpenKey call in order, for tests of which access was asked for.
  struct OpenRequest {
    String subKey;
    std::uint32_t access;
  };
  const std::vector<OpenRequest>& OpenRequests() const { return openRequests_; }

  long OpenKey(HKey parent, const String& subKey, std::uint32_t access, HKey& result) override;
  long QueryValue(HKey key, const String& name, std::uint32_t* type, std::uint8_t* data,
                  std::uint32_t* size) override;
  long QueryValueAnsi(HKey key, const AnsiString& name, std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* size) override;
  long SetValue(HKey key, const String& name, std::uint32_t type, const std::uint8_t* data,
                std::uint32_t size) override;
  long SetValueAnsi(HKey key, const AnsiString& name, std::uint32_t type, const std::uint8_t* data,
                    std::uint32_t size) override;
  long EnumKey(HKey key, std::uint32_t index, String& name) override;
  long EnumValue(HKey key, std::uint32_t index, String& name) override;
  long CloseKey(HKey key) override;

 private:
  struct Key;
  using Path = std::vector<String>;
  struct Location {
    HKey root;
    Path path;
  };
  struct Handle {
    Location location;
    std::uint32_t access;
  };

  static Path Split(const String& path);
  Location Resolve(HKey root, const String& path, std::uint32_t view) const;
  Path Redirected(HKey root, Path path, std::uint32_t view) const;
  Key* Find(const Location& location) const;
  Key& Create(const Location& location);
  // The key behind an open handle and whether the handle grants `needed`.
  long Use(HKey handle, std::uint32_t needed, Key*& key) const;
  long Reply(const Value& value, std::vector<std::uint8_t> data, std::uint32_t* type, std::uint8_t* buffer,
             std::uint32_t* size) const;
  void Store(Key& key, const String& name, std::uint32_t type, std::vector<std::uint8_t> data);

  bool windowsIs64Bit_;
  std::map<HKey, std::unique_ptr<Key>> roots_;
  std::map<HKey, Handle> handles_;
  std::vector<OpenRequest> openRequests_;
  std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace sim
