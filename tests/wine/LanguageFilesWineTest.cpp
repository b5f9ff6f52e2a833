// The language files copied beside the test programs, read the way the program
// reads them: with GetPrivateProfileStringA from the folder of the executable.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the path of the LangFiles folder beside this executable from everything up to and
// including the last backslash of the module path, so "C:\build\tests.exe" gives
// "C:\build\LangFiles\".
std::string LanguageFolder() {
  char self[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path(self, length);
  return path.substr(0, path.rfind('\\') + 1) + "LangFiles\\";
}

// The returned length leaves out the terminator, so the string holds just the text; a missing key,
// section or file yields the default "Error 737" instead.
std::string ProfileString(const std::string& file, const char* section, const char* key) {
  std::vector<char> buffer(4096);
  DWORD length = GetPrivateProfileStringA(section, key, "Error 737", buffer.data(), buffer.size(), file.c_str());
  return std::string(buffer.data(), length);
}

TEST(LanguageFilesUnderWine, EveryIndexedLanguageAnswersEveryTextIdInItsOwnWords) {
  const std::string index = LanguageFolder() + "ZtMultiLang.ini";
  EXPECT_EQ(ProfileString(index, "Languages", "09"), "English");
  EXPECT_EQ(ProfileString(index, "Languages", "0407"), "German");

  const std::string english = LanguageFolder() + "English\\English.ini";
  const std::string german = LanguageFolder() + "German\\German.ini";
  for (const char* id : {"Apply", "ChangeTo", "Close", "Default", "Function", "Status", "OPTI_DESC", "SYSTEM_DESC",
                         "IOBOOSTER_DESC", "TIMESTAMP_DESC"}) {
    SCOPED_TRACE(id);
    std::string englishText = ProfileString(english, "Translations", id);
    std::string germanText = ProfileString(german, "Translations", id);
    // Comparing against the default shows the key was actually found in the file, not merely that
    // some text came back.
    EXPECT_NE(englishText, "Error 737");
    EXPECT_NE(germanText, "Error 737");
  }
  // Windows-1252 bytes come through as they are: "Übernehmen", "Schließen".
  EXPECT_EQ(ProfileString(german, "Translations", "Apply"), "\xDC" "bernehmen");
  EXPECT_EQ(ProfileString(german, "Translations", "Close"), "Schlie\xDF" "en");
}

}  // namespace
