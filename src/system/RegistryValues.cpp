/*
 * Registry helpers that either open and close their own handle or work directly on a RegistryKey's
 * open handle. The DWORD writer and the string reader open root\subKey with access and the view
 * flag combined. The multi-string pair converts through the machine's ANSI code page and uses the
 * ANSI registry calls.
 */
#include "system/RegistryValues.h"

#include <algorithm>
#include <cstring>

#include "platform/Machine.h"
#include "platform/WindowsConstants.h"
#include "system/RegistryKey.h"

namespace {

// The string buffer held 260 characters, the last kept for the zero.
constexpr size_t StringBufferLength = 260;

platform::Registry& Registry() { return platform::TheMachine().registry(); }

}  // namespace

long WriteRegistryDword(HKey root, const String& subKey, const String& valueName, std::uint32_t data,
                        std::uint32_t access, std::uint32_t viewFlag) {
  HKey key = HKey::Null;
  // ERROR_SUCCESS is zero, so any non-zero open status is returned as it is.
  if (long status = Registry().OpenKey(root, subKey, access | viewFlag, key)) return status;
  std::uint8_t bytes[sizeof data];
  std::memcpy(bytes, &data, sizeof data);
  Registry().SetValue(key, valueName, REG_DWORD, bytes, sizeof bytes);
  return Registry().CloseKey(key);
}

std::optional<String> ReadRegistryString(HKey root, const String& subKey, const String& valueName,
                                         std::uint32_t access, std::uint32_t viewFlag) {
  HKey key = HKey::Null;
  if (Registry().OpenKey(root, subKey, access | viewFlag, key) != ERROR_SUCCESS) return std::nullopt;
  char16_t buffer[StringBufferLength] = {};
  // The size is in bytes: 520 for the 260 characters.
  std::uint32_t size = sizeof buffer;
  long status = Registry().QueryValue(key, valueName, nullptr, reinterpret_cast<std::uint8_t*>(buffer), &size);
  Registry().CloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  // A value filling the whole buffer leaves no room for the zero: too long.
  std::u16string_view text(buffer, StringBufferLength);
  size_t end = text.find(u'\0');
  if (end == std::u16string_view::npos) return std::nullopt;
  return String(text.substr(0, end));
}

void ReadMultiString(RegistryKey& key, const String& valueName, std::vector<String>& list) {
  platform::Machine& machine = platform::TheMachine();
  AnsiString name = machine.codePage().TextToAnsi(valueName);
  std::uint32_t size = 0;
  if (Registry().QueryValueAnsi(key.CurrentKey(), name, nullptr, nullptr, &size) != ERROR_SUCCESS) return;
  std::vector<std::uint8_t> data(size);
  if (Registry().QueryValueAnsi(key.CurrentKey(), name, nullptr, data.data(), &size) != ERROR_SUCCESS) return;
  // The min keeps the view inside the vector should the reported size exceed it.
  std::string_view entries(reinterpret_cast<const char*>(data.data()), std::min<size_t>(size, data.size()));
  // Stops at the end of the data or at an empty entry; a last entry without its zero is still
  // taken whole.
  while (!entries.empty() && entries.front() != '\0') {
    size_t end = std::min(entries.find('\0'), entries.size());
    list.push_back(machine.codePage().AnsiToText(entries.substr(0, end)));
    // Skips the entry and its zero; when no zero follows, the whole rest goes.
    entries.remove_prefix(std::min(end + 1, entries.size()));
  }
}

void WriteMultiString(RegistryKey& key, const String& valueName, const std::vector<String>& list) {
  platform::Machine& machine = platform::TheMachine();
  AnsiString block;
  for (const String& entry : list) block.append(machine.codePage().TextToAnsi(entry)).push_back('\0');
  // The extra zero ends the list; an empty list writes a single zero byte.
  block.push_back('\0');
  Registry().SetValueAnsi(key.CurrentKey(), machine.codePage().TextToAnsi(valueName), REG_MULTI_SZ,
                          reinterpret_cast<const std::uint8_t*>(block.data()),
                          static_cast<std::uint32_t>(block.size()));
}
