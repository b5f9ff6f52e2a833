// Registry accesses outside the RegistryKey object: one DWORD written or one
// string read through a chosen view, and the 8-bit multi-string values.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/RegistryHandle.h"
#include "platform/Text.h"

class RegistryKey;

// Opens root\subKey with access | viewFlag and writes a REG_DWORD. Returns
// the open's error if it fails, otherwise the close's result: a failed write
// is not reported.
long WriteRegistryDword(HKey root, const String& subKey, const String& valueName, std::uint32_t data,
                        std::uint32_t access, std::uint32_t viewFlag);

// The value as text, whatever its type, up to its first zero; nothing if the
// key or value cannot be read or the text is longer than 259 characters.
std::optional<String> ReadRegistryString(HKey root, const String& subKey, const String& valueName,
                                         std::uint32_t access, std::uint32_t viewFlag);

// Appends the entries of a multi-string value of the open key, read as 8-bit
// text, up to the first empty entry. A value that cannot be read adds nothing.
void ReadMultiString(RegistryKey& key, const String& valueName, std::vector<String>& list);
// Writes the entries as an 8-bit REG_MULTI_SZ; the result is not reported.
void WriteMultiString(RegistryKey& key, const String& valueName, const std::vector<String>& list);
