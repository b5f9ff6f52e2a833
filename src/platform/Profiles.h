// Port: INI files read the way kernel32 reads them, shaped like
// GetPrivateProfileStringA and WritePrivateProfileStringA. Null pointers
// mean what they mean there (a null section lists the sections, a null key
// lists a section's keys, all null with a path flushes the cached file).
#pragma once

#include <cstdint>

#include "platform/Text.h"

namespace platform {

class Profiles {
 public:
  virtual ~Profiles() = default;
  // Characters copied into `buffer`, not counting the terminating zero.
  virtual std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                                char* buffer, std::uint32_t size, const AnsiString& path) = 0;
  virtual bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                                         const AnsiString& path) = 0;
};

}  // namespace platform
