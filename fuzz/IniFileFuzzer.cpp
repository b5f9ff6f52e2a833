// The bytes of an INI file read through IniAccessor as the program reads its
// language files: the section names, each section's key names and their
// values. Natively the file is parsed by the simulated machine's
// GetPrivateProfileStringA, so that parser is fuzzed along with the
// accessor's growing buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimMachine.h"
#include "system/IniAccess.h"

namespace {

const String FilePath = u"C:\\Fuzz.ini";
constexpr char AnsiFilePath[] = "C:\\Fuzz.ini";
// Every read parses the whole file again; a few names of each list cover
// the reads while keeping long lists from turning each input quadratic.
constexpr std::size_t NamesRead = 8;

// The first NamesRead names of a list whose names each end in a zero.
std::vector<AnsiString> FirstNames(const AnsiString& list) {
  std::vector<AnsiString> names;
  for (std::size_t at = 0; at < list.size() && names.size() < NamesRead;) {
    std::size_t end = list.find('\0', at);
    if (end == AnsiString::npos) end = list.size();
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sim::SimMachine machine;
  platform::ScopedMachine installed(machine);
  machine.simFileSystem().PutFile(FilePath, std::string(reinterpret_cast<const char*>(data), size));

  gs::IniAccessor ini;
  ini.Open(AnsiFilePath);
  for (const AnsiString& section : FirstNames(ini.ReadString(nullptr, nullptr, ""))) {
    for (const AnsiString& key : FirstNames(ini.ReadString(section.c_str(), nullptr, ""))) {
      ini.ReadString(section.c_str(), key.c_str(), "Error 737");
    }
  }
  return 0;
}
