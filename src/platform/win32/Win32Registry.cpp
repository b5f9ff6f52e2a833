/*
 * Maps the registry port onto the Reg*W and Reg*A functions and returns their LONG status
 * unchanged. Keys travel as HKey integers. The query methods accept null type and size pointers
 * and pass the nulls through. Enumeration calls EnumKey or EnumValue with indexes 0, 1, 2 and so
 * on until the status is ERROR_NO_MORE_ITEMS.
 */
#include "platform/win32/Win32Registry.h"

#include "platform/win32/NativeWindows.h"

#include "platform/win32/WideText.h"

namespace win32 {
namespace {

HKEY ToNative(HKey key) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(key)); }
HKey FromNative(HKEY key) { return static_cast<HKey>(reinterpret_cast<ULONG_PTR>(key)); }

// Longest key name is 255 characters, longest value name 16383 (Win32 limits).
constexpr DWORD MaxKeyNameLength = 256;
// Each size counts one extra character for the terminating NUL, because the length passed in must
// include it.
constexpr DWORD MaxValueNameLength = 16384;

}  // namespace

long Win32Registry::OpenKey(HKey parent, const String& subKey, std::uint32_t access, HKey& result) {
  HKEY opened = nullptr;
  LONG status = RegOpenKeyExW(ToNative(parent), Wide(subKey), 0, access, &opened);
  // On failure the caller gets Null rather than whatever RegOpenKeyExW left in opened.
  result = status == ERROR_SUCCESS ? FromNative(opened) : HKey::Null;
  return status;
}

long Win32Registry::QueryValue(HKey key, const String& name, std::uint32_t* type, std::uint8_t* data,
                               std::uint32_t* size) {
  DWORD nativeType = 0;
  // size is in and out: the capacity of data going in, and the bytes stored, or the bytes needed
  // with ERROR_MORE_DATA, coming out.
  DWORD nativeSize = size ? *size : 0;
  LONG status = RegQueryValueExW(ToNative(key), Wide(name), nullptr, type ? &nativeType : nullptr, data,
                                 size ? &nativeSize : nullptr);
  // Copied back even when the status is an error, so ERROR_MORE_DATA still reports the size the
  // caller needs.
  if (type) *type = nativeType;
  if (size) *size = nativeSize;
  return status;
}

long Win32Registry::QueryValueAnsi(HKey key, const AnsiString& name, std::uint32_t* type, std::uint8_t* data,
                                   std::uint32_t* size) {
  DWORD nativeType = 0;
  DWORD nativeSize = size ? *size : 0;
  // The A form returns string data in the ANSI code page, so the sizes count narrow bytes.
  LONG status = RegQueryValueExA(ToNative(key), name.c_str(), nullptr, type ? &nativeType : nullptr, data,
                                 size ? &nativeSize : nullptr);
  if (type) *type = nativeType;
  if (size) *size = nativeSize;
  return status;
}

long Win32Registry::SetValue(HKey key, const String& name, std::uint32_t type, const std::uint8_t* data,
                             std::uint32_t size) {
  return RegSetValueExW(ToNative(key), Wide(name), 0, type, data, size);
}

long Win32Registry::SetValueAnsi(HKey key, const AnsiString& name, std::uint32_t type, const std::uint8_t* data,
                                 std::uint32_t size) {
  return RegSetValueExA(ToNative(key), name.c_str(), 0, type, data, size);
}

long Win32Registry::EnumKey(HKey key, std::uint32_t index, String& name) {
  wchar_t buffer[MaxKeyNameLength];
  DWORD length = MaxKeyNameLength;
  // length goes in as the capacity in characters and comes back without the terminator, so
  // FromWide takes exactly the name.
  LONG status = RegEnumKeyExW(ToNative(key), index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  if (status == ERROR_SUCCESS) name = FromWide(buffer, length);
  return status;
}

long Win32Registry::EnumValue(HKey key, std::uint32_t index, String& name) {
  // The buffer lives on the heap because 16384 wide characters take 32 KiB.
  std::wstring buffer(MaxValueNameLength, L'\0');
  DWORD length = MaxValueNameLength;
  LONG status = RegEnumValueW(ToNative(key), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
  // On any error, including ERROR_NO_MORE_ITEMS, name is left untouched.
  if (status == ERROR_SUCCESS) name = FromWide(buffer.data(), length);
  return status;
}

long Win32Registry::CloseKey(HKey key) { return RegCloseKey(ToNative(key)); }

}  // namespace win32
