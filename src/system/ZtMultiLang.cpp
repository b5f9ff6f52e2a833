/*
 * Translated texts are looked up in three steps: the system default language ID is mapped to a
 * language name through the index file in LangFiles, that language's ini file is read for the
 * text, and the English file is read when it lacks it. No file handle or result is kept between
 * calls.
 */
#include "system/ZtMultiLang.h"

#include <cstdio>

#include "platform/Machine.h"
#include "system/ExecutableFolder.h"
#include "system/IniAccess.h"

namespace gs {
namespace {

// Marks a text or language found nowhere; a stored text with this value
// counts as missing too.
const AnsiString NotFound = "Error 737";
const AnsiString FallbackLanguage = "English";
constexpr std::uint16_t PrimaryLanguageMask = 0x3FF;

AnsiString LanguageFolder() { return ExecutableFolderAnsi() + "LangFiles\\"; }

// A language's file sits in a folder of its own name, so "German" gives
// LangFiles\German\German.ini under the executable's folder.
AnsiString FileOfLanguage(const AnsiString& name) { return LanguageFolder() + name + "\\" + name + ".ini"; }

// Upper-case hex, zero-padded to at least `digits` characters: 0x407 with 4 gives "0407", and 0x7
// with 2 gives "07".
AnsiString HexId(unsigned id, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, id);
  return text;
}

// Opens the file anew on each call; a missing key yields NotFound.
AnsiString ReadOnce(const AnsiString& path, const char* section, const AnsiString& key) {
  IniAccessor ini;
  ini.Open(path);
  return ini.ReadString(section, key.c_str(), NotFound);
}

}  // namespace

ZtMultiLang& ZtMultiLang::Instance() {
  static ZtMultiLang instance;
  return instance;
}

AnsiString ZtMultiLang::LanguageName() {
  std::uint16_t id = platform::TheMachine().system().GetSystemDefaultLangID();
  IniAccessor index;
  index.Open(LanguageFolder() + "ZtMultiLang.ini");
  AnsiString name = index.ReadString("Languages", HexId(id, 4).c_str(), NotFound);
  // If the full ID has no entry, the primary language alone is tried: 0x0407 looks up "0407"
  // first, then 0x407 & 0x3FF = 0x07 gives "07".
  if (name == NotFound) name = index.ReadString("Languages", HexId(id & PrimaryLanguageMask, 2).c_str(), NotFound);
  return name == NotFound ? FallbackLanguage : name;
}

AnsiString ZtMultiLang::LanguageFile() { return FileOfLanguage(LanguageName()); }

// When the system language is English, the same file is read twice. When neither file has the
// text, NotFound itself is returned.
AnsiString ZtMultiLang::GetText(const AnsiString& textId) {
  AnsiString text = ReadOnce(LanguageFile(), "Translations", textId);
  if (text == NotFound) text = ReadOnce(FileOfLanguage(FallbackLanguage), "Translations", textId);
  return text;
}

}  // namespace gs

String Translate(const AnsiString& textId) {
  return platform::TheMachine().codePage().AnsiToText(gs::ZtMultiLang::Instance().GetText(textId));
}
