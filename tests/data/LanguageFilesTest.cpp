// The shipped language files, read as plain INI text: every text id the
// program asks for has an English text, every language listed in the index
// exists and translates every English text, and the files are 8-bit ANSI
// text as GetPrivateProfileStringA reads them. Runs in the LangFiles folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

// The text ids the program asks for, looked up upper-cased like every parsed key.
const char* const ProgramTextIds[] = {
    "Apply",          "BROWSER_COMMENT",  "BROWSER_DESC",        "BROWSER_TITLE",      "ChangeTo",
    "Close",          "Default",          "ENVIRON_COMMENT",     "ENVIRON_DESC",       "ENVIRON_TITLE",
    "FIRMWAREUPDATE_DESC", "FIRMWAREUPDATE_MSG", "Function",     "HIBERNATE_DESC",     "IOBOOSTER_DESC",
    "OPTI_DESC",      "OPTI_TITLE",       "PAGE_DESC",           "PERFTOOL_DESC",      "PERFTOOL_TITLE",
    "SEARCHINDEX_DESC", "SECUREERASE_DESC", "SECUREERASE_MSG",   "SUMMARY_TITLE",      "SYSTEM_DESC",
    "SYSTEM_TITLE",   "Status",           "TIMESTAMP_DESC",
};
// A text equal to this string counts as missing, the same as an empty one.
const char* const NotFound = "Error 737";

// Each byte goes through unsigned char, because passing a negative char for bytes from 0x80 up to
// toupper is undefined.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Strips spaces, tabs and carriage returns, so CRLF files parse like LF ones: " a b\r" becomes "a
// b". A line of only whitespace becomes empty.
std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Section and key names upper-cased, since Windows compares them without case.
using Section = std::map<std::string, std::string>;
using IniFile = std::map<std::string, Section>;

// Works line by line and skips blank lines and ';' comments. Key lines before the first section
// are dropped, a repeated section merges into the first, a repeated key keeps its last value, and
// only the first '=' splits a line, so values may contain '='.
IniFile ParsedIni(const std::string& bytes) {
  IniFile ini;
  Section* section = nullptr;
  size_t start = 0;
  while (start < bytes.size()) {
    // For a last line without '\n', find returns npos and min turns it into the end of the text.
    size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line = Trimmed(bytes.substr(start, end - start));
    // After the last line, start passes the size and ends the loop.
    start = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = &ini[Upper(line.substr(1, line.size() - 2))];
    } else if (size_t equals = line.find('='); section && equals != std::string::npos) {
      (*section)[Upper(Trimmed(line.substr(0, equals)))] = Trimmed(line.substr(equals + 1));
    }
  }
  return ini;
}

// "English" gives "English/English.ini".
std::string LanguageFilePath(const std::string& language) { return language + "/" + language + ".ini"; }

Section Translations(const std::string& language) {
  // A missing file or section yields an empty Section, which the tests check with empty().
  return ParsedIni(FileBytes(LanguageFilePath(language)))["TRANSLATIONS"];
}

// Maps each language id from the index file to the name of a language folder.
Section IndexEntries() { return ParsedIni(FileBytes("ZtMultiLang.ini"))["LANGUAGES"]; }

TEST(LanguageFiles, EnglishHasATextForEveryIdTheProgramUses) {
  Section english = Translations("English");
  ASSERT_FALSE(english.empty()) << "run in the LangFiles folder of the source tree";
  for (const char* id : ProgramTextIds) {
    SCOPED_TRACE(id);
    // An ASSERT inside the loop ends the whole test at the first missing id.
    ASSERT_TRUE(english.contains(Upper(id)));
    EXPECT_FALSE(english[Upper(id)].empty());
    EXPECT_NE(english[Upper(id)], NotFound);
  }
}

TEST(LanguageFiles, IndexMapsLanguageIdsToShippedLanguagesThatTranslateEverything) {
  Section index = IndexEntries();
  Section english = Translations("English");
  std::set<std::string> languages;
  for (const auto& [id, language] : index) {
    SCOPED_TRACE(id);
    // Ids must be hex, either four digits or two.
    EXPECT_TRUE(id.size() == 4 || id.size() == 2) << "a full language id or a primary language id";
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));
    languages.insert(language);
  }
  // operator[] inserts an empty value when "09" is absent, and that empty value then fails the
  // comparison.
  EXPECT_EQ(index["09"], "English");
  EXPECT_GE(languages.size(), 2u) << "a second language shows the language choice working";

  // A set, so a language named by several ids is checked once.
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    Section texts = Translations(language);
    ASSERT_FALSE(texts.empty()) << LanguageFilePath(language) << " is missing or has no [Translations]";
    for (const auto& [id, englishText] : english) {
      EXPECT_TRUE(texts.contains(id)) << "no text for " << id;
      EXPECT_FALSE(texts[id].empty() || texts[id] == NotFound) << "no text for " << id;
    }
    // The reverse direction: a translation may hold no id that English lacks.
    for (const auto& [id, text] : texts) EXPECT_TRUE(english.contains(id)) << id << " is not a text id of the program";
  }
}

// GetPrivateProfileStringA takes the bytes as ANSI text: a UTF-8 byte-order mark
// would hide the first section and UTF-8 letters would show as two characters.
TEST(LanguageFiles, AreWindows1252TextWithoutUtf8) {
  // A set, so each file is read once even when several ids name the same language.
  std::set<std::string> files = {"ZtMultiLang.ini"};
  for (const auto& [id, language] : IndexEntries()) files.insert(LanguageFilePath(language));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::string bytes = FileBytes(file);
    ASSERT_FALSE(bytes.empty());
    // rfind with position 0 returns 0 only when the bytes begin with the byte-order mark, so it
    // works as a starts-with check.
    EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 byte-order mark";
    for (size_t i = 0; i < bytes.size(); ++i) {
      auto byte = static_cast<unsigned char>(bytes[i]);
      // At the end of the file next is 0, so the last byte can never start a pair.
      auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
      EXPECT_NE(byte, 0) << "NUL at " << i << " (UTF-16?)";
      // A lead byte from C2 to DF followed by one from 80 to BF forms a two-byte UTF-8 sequence.
      // The check rejects every such pair, even where it would also read as two Windows-1252
      // characters.
      EXPECT_FALSE(byte >= 0xC2 && byte <= 0xDF && next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at " << i;
      // These five byte values have no character assigned in Windows-1252.
      EXPECT_FALSE(byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
          << "byte " << int(byte) << " at " << i << " is no Windows-1252 character";
    }
  }
}

}  // namespace
