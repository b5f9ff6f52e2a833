// Translated texts: the language is chosen from the system's default
// language through the index file LangFiles\ZtMultiLang.ini beside the
// executable, and each text is looked up in that language's file with the
// English file as fallback. Nothing is cached: every lookup reads the files.
#pragma once

#include "platform/Text.h"

namespace gs {

class ZtMultiLang {
 public:
  // The process-wide instance, made on first use.
  static ZtMultiLang& Instance();

  // The language's name, which also names its folder and file; "English"
  // when the index has no entry for the system language.
  AnsiString LanguageName();
  AnsiString LanguageFile();
  // The text in ANSI, or "Error 737" when neither file has it.
  AnsiString GetText(const AnsiString& textId);
};

}  // namespace gs

// The text with the id `textId` as the user interface shows it.
String Translate(const AnsiString& textId);
