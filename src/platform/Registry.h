// Port: the Windows registry as the program's portable code sees it. Each call
// has the shape and the results of its Win32 function (RegOpenKeyExW,
// RegQueryValueExW/A, RegSetValueExW/A, RegEnumKeyExW, RegEnumValueW,
// RegCloseKey): it returns a Win32 error code, ERROR_SUCCESS (0) on success.
// Opening never creates a key; the program has no call that does.
#pragma once

#include <cstdint>

#include "platform/RegistryHandle.h"
#include "platform/Text.h"

namespace platform {

class Registry {
 public:
  virtual ~Registry() = default;

  // `access` carries the access rights and the view flag (KEY_WOW64_64KEY or
  // KEY_WOW64_32KEY); without a view flag a 32-bit process on 64-bit Windows
  // sees HKEY_LOCAL_MACHINE\SOFTWARE through its 32-bit view.
  virtual long OpenKey(HKey parent, const String& subKey, std::uint32_t access, HKey& result) = 0;

  // As RegQueryValueExW: `type`, `data` and `size` may each be null. With no
  // data buffer the size in bytes is reported; a buffer smaller than the value
  // gives ERROR_MORE_DATA with the needed size in `size`.
  virtual long QueryValue(HKey key, const String& name, std::uint32_t* type, std::uint8_t* data,
                          std::uint32_t* size) = 0;
  // As RegQueryValueExA: the name and string data in the ANSI code page.
  virtual long QueryValueAnsi(HKey key, const AnsiString& name, std::uint32_t* type, std::uint8_t* data,
                              std::uint32_t* size) = 0;

  virtual long SetValue(HKey key, const String& name, std::uint32_t type, const std::uint8_t* data,
                        std::uint32_t size) = 0;
  virtual long SetValueAnsi(HKey key, const AnsiString& name, std::uint32_t type, const std::uint8_t* data,
                            std::uint32_t size) = 0;

  // Name of the sub-key or value at `index`; ERROR_NO_MORE_ITEMS past the end.
  virtual long EnumKey(HKey key, std::uint32_t index, String& name) = 0;
  virtual long EnumValue(HKey key, std::uint32_t index, String& name) = 0;

  virtual long CloseKey(HKey key) = 0;
};

}  // namespace platform
