// INI files of the simulated file system, read the way
// GetPrivateProfileStringA reads them: section and key names without case,
// blanks around names and values dropped, one pair of enclosing double or
// single quotes removed from a value, the first of repeated names winning,
// and the real call's counts and truncation (a value cut to size - 1; a name
// list cut to size - 2 and ended with two zeros). Writing only flushes,
// which the simulation records.
#pragma once

#include <vector>

#include "platform/Profiles.h"
#include "sim/Journal.h"
#include "sim/SimFileSystem.h"

namespace sim {

class SimProfiles final : public platform::Profiles {
 public:
  SimProfiles(SimFileSystem& files, Journal& journal) : files_(files), journal_(journal) {}

  std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                        char* buffer, std::uint32_t size, const AnsiString& path) override;
  // Only the flush (all three null) is simulated; anything else is refused.
  bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                                 const AnsiString& path) override;

 private:
  SimFileSystem& files_;
  Journal& journal_;
};

}  // namespace sim
