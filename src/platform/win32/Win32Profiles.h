// Win32 adapter of the INI-file port.
#pragma once

#include "platform/Profiles.h"

namespace win32 {

// Works in narrow strings only: section, key and value are raw C strings and the path is an
// AnsiString.
class Win32Profiles final : public platform::Profiles {
 public:
  std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                        char* buffer, std::uint32_t size, const AnsiString& path) override;
  // Returns false when the write fails; a null value removes the key.
  bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                                 const AnsiString& path) override;
};

}  // namespace win32
