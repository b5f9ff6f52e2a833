// Language choice and text lookup against small language files put into the
// simulated machine beside the executable.
#include "platform/Assert.h"
#include "platform/WindowsConstants.h"
#include "sim/SimMachineTest.h"
#include "system/IniAccess.h"
#include "system/ZtMultiLang.h"

namespace {

// This folder sits beside the simulated module's default path.
const String LangFiles = u"C:\\Program Files\\Tunara\\LangFiles\\";

class LanguageTest : public SimMachineTest {
 protected:
  // English defines all three texts. Deutsch lacks Status, and its Close holds the not-found mark,
  // so each fallback path can be exercised.
  void SetUp() override {
    files().PutFile(LangFiles + u"English\\English.ini",
                    "[Translations]\r\nApply=Apply\r\nClose=Close\r\nStatus=Status\r\n");
    files().PutFile(LangFiles + u"Deutsch\\Deutsch.ini",
                    "[Translations]\r\nApply=\xDC" "bernehmen\r\nClose=Error 737\r\n");
  }
  sim::SimFileSystem& files() { return machine_.simFileSystem(); }
  // Each call replaces the whole index file.
  void Index(std::string entries) { files().PutFile(LangFiles + u"ZtMultiLang.ini", "[Languages]\r\n" + entries); }
  gs::ZtMultiLang& lang() { return gs::ZtMultiLang::Instance(); }
};

TEST_F(LanguageTest, TheLanguageComesFromTheFullIdThenThePrimaryIdElseEnglish) {
  struct Case {
    std::uint16_t languageId;
    std::string index;
    AnsiString name;
  };
  // The cases, in order: the full id "0407" wins over "07"; with only "07", the primary id
  // matches; 0x0C07 finds neither "0C07" nor "07", so English is chosen; an empty index also gives
  // English.
  const Case cases[] = {
      {0x0407, "0407=Deutsch\r\n07=Other\r\n", "Deutsch"},
      {0x0407, "07=Deutsch\r\n", "Deutsch"},
      {0x0C07, "0407=Deutsch\r\n", "English"},
      {0x0409, "", "English"},
  };
  for (const Case& c : cases) {
    Index(c.index);
    machine_.simSystem().SetSystemDefaultLangID(c.languageId);
    EXPECT_EQ(lang().LanguageName(), c.name) << c.index;
  }
  // After the last case, English's file path is the one chosen.
  EXPECT_EQ(lang().LanguageFile(), "C:\\Program Files\\Tunara\\LangFiles\\English\\English.ini");
}

TEST_F(LanguageTest, TextsFallBackToEnglishAndThenToTheNotFoundMark) {
  Index("07=Deutsch\r\n");
  // 0x0807 has no entry of its own, but its primary id "07" selects Deutsch.
  machine_.simSystem().SetSystemDefaultLangID(0x0807);
  EXPECT_EQ(Translate("apply"), u"\u00DCbernehmen");
  // Status is missing from Deutsch, so the English text is used.
  EXPECT_EQ(Translate("Status"), u"Status");
  EXPECT_EQ(Translate("Close"), u"Close");  // "Error 737" in a file counts as missing
  // A key missing from both files yields the mark itself.
  EXPECT_EQ(Translate("SYSTEM_DESC"), u"Error 737");
}

TEST_F(LanguageTest, WithoutAnyLanguageFilesEveryTextIsTheNotFoundMark) {
  files().ShellDelete(u"C:\\Program Files\\Tunara\\LangFiles");
  // Even with no files at all, the language name still resolves to English.
  EXPECT_EQ(lang().LanguageName(), "English");
  EXPECT_EQ(Translate("Apply"), u"Error 737");
}

TEST_F(LanguageTest, EveryLookupReadsTheFilesAfreshAndFlushesWhatItOpened) {
  Index("0409=Deutsch\r\n");
  EXPECT_EQ(Translate("Apply"), u"\u00DCbernehmen");
  Index("");
  EXPECT_EQ(Translate("Apply"), u"Apply");
  // Each lookup opens the index and then the chosen language file, flushing each one. Once the
  // index is emptied, the second lookup falls back to English.
  EXPECT_EQ(JournalOf({"WritePrivateProfileString"}),
            (std::vector<std::string>{
                "WritePrivateProfileString flush C:\\Program Files\\Tunara\\LangFiles\\ZtMultiLang.ini",
                "WritePrivateProfileString flush C:\\Program Files\\Tunara\\LangFiles\\Deutsch\\Deutsch.ini",
                "WritePrivateProfileString flush C:\\Program Files\\Tunara\\LangFiles\\ZtMultiLang.ini",
                "WritePrivateProfileString flush C:\\Program Files\\Tunara\\LangFiles\\English\\English.ini"}));
}

TEST_F(LanguageTest, LongValuesAndListsComeBackWhole) {
  std::string longValue(300, 'v');
  std::string keys;
  // This adds forty keys, Key0 to Key39.
  for (int i = 0; i < 40; ++i) keys += "Key" + std::to_string(i) + "=x\r\n";
  files().PutFile(u"C:\\long.ini", "[Texts]\r\nLong=" + longValue + "\r\n" + keys);
  gs::IniAccessor ini;
  ini.Open("C:\\long.ini");
  EXPECT_EQ(ini.ReadString("Texts", "Long", ""), longValue);
  AnsiString list = ini.ReadString("Texts", nullptr, "");
  EXPECT_EQ(list.substr(0, 10), std::string("Long\0Key0\0", 10));
  // The expected size: "Long\0" is 5 bytes, Key0..Key9 take 5 each, and Key10..Key39 take 6 each,
  // for 235 in total.
  EXPECT_EQ(list.size(), 5u + 10 * 5 + 30 * 6);
  EXPECT_EQ(ini.ReadString("Texts", "Missing", "Error 737"), "Error 737");
}

TEST_F(LanguageTest, OpeningAnOpenAccessorIsAProgrammingError) {
  gs::IniAccessor ini;
  EXPECT_FALSE(ini.IsOpen());
  EXPECT_TRUE(ini.Open("C:\\missing.ini"));
  EXPECT_TRUE(ini.IsOpen());
  try {
    ini.Open("C:\\other.ini");
    FAIL() << "no assertion";
  } catch (const AssertionFailure& failure) {
    // The message must name the failed condition and the source file.
    EXPECT_NE(std::string(failure.what()).find("!IsOpen() (src/system/IniAccess.cpp"), std::string::npos)
        << failure.what();
  }
  // After Close, opening the accessor again is allowed.
  ini.Close();
  EXPECT_FALSE(ini.IsOpen());
  EXPECT_TRUE(ini.Open("C:\\other.ini"));
}

}  // namespace
