// Every text of every shipped language fits the place it is shown in, measured
// through the program's own text rasterizer in the font the controls draw it
// with: Verdana at a 13-pixel cell. Wine has no Verdana; the prefix maps it to
// DejaVu Sans, which is about as wide, and a tenth of every width stays free
// for the difference and for the Windows font itself.
#include "platform/win32/NativeWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gui/TabButton.h"
#include "platform/win32/Win32TextRasterizer.h"

namespace {

// The cell height StateButton, TabButton and the page labels give their font.
constexpr int ControlTextHeight = 13;
constexpr std::uint32_t LabelLayout = DT_WORDBREAK | DT_EXPANDTABS;
constexpr UINT LanguageFileCodePage = 1252;

enum class Shown { Wrapped, OneLine, OnTab };

// Where a text is shown: the box a word-wrapped text must fit, or the box a
// one-line text must fit in width.
struct Place {
  const char* id;
  Shown shown;
  int width;
  int height;
  bool bold = false;
};

constexpr int UsableWidthPercent = 90;
constexpr int DescriptionHeight = 70;
constexpr int PageDescriptionWidth = 600;
constexpr int AutoOptimizationDescriptionWidth = 650;
constexpr int RowDescriptionWidth = 500;
constexpr int PageFilesDescriptionWidth = 310;
constexpr int GuideMessageWidth = 469;
constexpr int GuideMessageHeight = 64;
constexpr int CommentWidth = 720;
constexpr int TabWidth = 160;
constexpr int TabHeight = 35;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 30;
constexpr int SummaryBandWidth = 546;
constexpr int SummaryTitleLeft = 8;
constexpr int SummaryHeaderHeight = 30;
constexpr int FunctionColumnLeft = 13;
constexpr int StatusColumnLeft = 197;
constexpr int StatusColumnRight = 450;

const Place Places[] = {
    // Page descriptions.
    {"OPTI_DESC", Shown::Wrapped, AutoOptimizationDescriptionWidth, DescriptionHeight},
    {"BROWSER_DESC", Shown::Wrapped, PageDescriptionWidth, DescriptionHeight},
    {"ENVIRON_DESC", Shown::Wrapped, PageDescriptionWidth, DescriptionHeight},
    {"SYSTEM_DESC", Shown::Wrapped, PageDescriptionWidth, DescriptionHeight},
    {"PERFTOOL_DESC", Shown::Wrapped, PageDescriptionWidth, DescriptionHeight},
    // Row descriptions.
    {"HIBERNATE_DESC", Shown::Wrapped, RowDescriptionWidth, DescriptionHeight},
    {"TIMESTAMP_DESC", Shown::Wrapped, RowDescriptionWidth, DescriptionHeight},
    {"SEARCHINDEX_DESC", Shown::Wrapped, RowDescriptionWidth, DescriptionHeight},
    {"IOBOOSTER_DESC", Shown::Wrapped, RowDescriptionWidth, DescriptionHeight},
    {"SECUREERASE_DESC", Shown::Wrapped, RowDescriptionWidth, DescriptionHeight},
    {"FIRMWAREUPDATE_DESC", Shown::Wrapped, RowDescriptionWidth, DescriptionHeight},
    {"PAGE_DESC", Shown::Wrapped, PageFilesDescriptionWidth, DescriptionHeight},
    // Guide dialogs.
    {"SECUREERASE_MSG", Shown::Wrapped, GuideMessageWidth, GuideMessageHeight},
    {"FIRMWAREUPDATE_MSG", Shown::Wrapped, GuideMessageWidth, GuideMessageHeight},
    // Page comments.
    {"BROWSER_COMMENT", Shown::OneLine, CommentWidth, ControlTextHeight},
    {"ENVIRON_COMMENT", Shown::OneLine, CommentWidth, ControlTextHeight},
    // Tabs.
    {"OPTI_TITLE", Shown::OnTab, TabWidth, TabHeight},
    {"BROWSER_TITLE", Shown::OnTab, TabWidth, TabHeight},
    {"ENVIRON_TITLE", Shown::OnTab, TabWidth, TabHeight},
    {"SYSTEM_TITLE", Shown::OnTab, TabWidth, TabHeight},
    {"PERFTOOL_TITLE", Shown::OnTab, TabWidth, TabHeight},
    // Push buttons.
    {"Apply", Shown::OneLine, ButtonWidth, ButtonHeight},
    {"ChangeTo", Shown::OneLine, ButtonWidth, ButtonHeight},
    {"Close", Shown::OneLine, ButtonWidth, ButtonHeight},
    {"Default", Shown::OneLine, ButtonWidth, ButtonHeight},
    // The summary dialog's title band and column headers.
    {"SUMMARY_TITLE", Shown::OneLine, SummaryBandWidth - SummaryTitleLeft, SummaryHeaderHeight, true},
    {"Function", Shown::OneLine, StatusColumnLeft - FunctionColumnLeft, SummaryHeaderHeight, true},
    {"Status", Shown::OneLine, StatusColumnRight - StatusColumnLeft, SummaryHeaderHeight, true},
};

int UsableWidth(const Place& place) { return place.width * UsableWidthPercent / 100; }

platform::FontDescription ControlFont(bool bold) {
  return {.name = u"Verdana", .height = ControlTextHeight, .bold = bold};
}

std::string LanguageFolder() {
  char self[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path(self, length);
  return path.substr(0, path.rfind('\\') + 1) + "LangFiles\\";
}

std::set<std::string> IndexedLanguages() {
  std::vector<char> entries(32768);
  std::string index = LanguageFolder() + "ZtMultiLang.ini";
  GetPrivateProfileSectionA("Languages", entries.data(), entries.size(), index.c_str());
  std::set<std::string> languages;
  for (const char* entry = entries.data(); *entry; entry += std::strlen(entry) + 1) {
    if (const char* equals = std::strchr(entry, '=')) languages.insert(equals + 1);
  }
  return languages;
}

String TextOf(const std::string& language, const char* id) {
  std::string file = LanguageFolder() + language + "\\" + language + ".ini";
  std::vector<char> ansi(4096);
  DWORD length = GetPrivateProfileStringA("Translations", id, "", ansi.data(), ansi.size(), file.c_str());
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(LanguageFileCodePage, 0, ansi.data(), length, wide.data(), length);
  return String(wide.begin(), wide.end());
}

struct Extent {
  int width;
  int height;
};

Extent Measured(const String& text, bool bold, std::uint32_t layout, int width) {
  win32::Win32TextRasterizer rasterizer;
  platform::TextBox box{0, 0, width, 0};
  rasterizer.RenderText(ControlFont(bold), text, box, layout | DT_CALCRECT, nullptr);
  return {box.right - box.left, box.bottom - box.top};
}

bool Fits(const Place& place, const Extent& extent) {
  return extent.width <= UsableWidth(place) && extent.height <= place.height;
}

// The font GDI serves for Verdana, as the rasterizer asks for it: the face
// name it reports and the full name inside the font file. An unknown face
// gets a fallback reported under the fallback's own name; a replacement keeps
// the name asked for.
struct ServedFont {
  std::wstring face;
  std::wstring fullName;
};

ServedFont ServedForVerdana(bool bold) {
  LOGFONTW description{};
  description.lfHeight = ControlTextHeight;
  description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = ANTIALIASED_QUALITY;
  wcscpy(description.lfFaceName, L"Verdana");
  HFONT font = CreateFontIndirectW(&description);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);

  ServedFont served;
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  served.face = face;
  std::vector<char> metrics(GetOutlineTextMetricsW(dc, 0, nullptr));
  auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
  if (!metrics.empty() && GetOutlineTextMetricsW(dc, metrics.size(), outline)) {
    std::size_t offset = reinterpret_cast<std::size_t>(outline->otmpFullName);
    served.fullName = reinterpret_cast<const wchar_t*>(metrics.data() + offset);
  }

  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(font);
  return served;
}

std::string BoxDescription(const Place& place) {
  std::string usable = std::to_string(UsableWidth(place)) + " px";
  if (place.shown == Shown::Wrapped) {
    return "a " + std::to_string(place.width) + " x " + std::to_string(place.height) + " px box, wrapped in " + usable;
  }
  return "one line of a " + std::to_string(place.width) + " px box, at most " + usable;
}

class TextFit : public testing::Test {
 protected:
  // Measuring a fallback font would pass or fail by chance.
  void SetUp() override {
    for (bool bold : {false, true}) {
      ServedFont served = ServedForVerdana(bold);
      ASSERT_EQ(served.face, L"Verdana") << "Verdana is not mapped in this prefix, GDI fell back to another font; "
                                            "scripts/wine-env start maps it to DejaVu Sans (fonts-dejavu-core)";
      ASSERT_EQ(served.fullName, bold ? L"DejaVu Sans Bold" : L"DejaVu Sans");
    }
  }
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsItsBoxWithATenthOfItsWidthToSpare) {
  std::set<std::string> languages = IndexedLanguages();
  ASSERT_GE(languages.size(), 2u) << "no language index in " << LanguageFolder();
  for (const std::string& language : languages) {
    for (const Place& place : Places) {
      String text = TextOf(language, place.id);
      if (text.empty()) {
        ADD_FAILURE() << place.id << " has no text in " << language;
        continue;
      }
      std::uint32_t layout = place.shown == Shown::Wrapped ? LabelLayout : DT_SINGLELINE;
      Extent extent = Measured(text, place.bold, layout, UsableWidth(place));
      if (!Fits(place, extent)) {
        ADD_FAILURE() << place.id << " in " << language << " measures " << extent.width << " x " << extent.height
                      << " px, shown in " << BoxDescription(place);
      }
    }
  }
}

TEST(TabCaptions, AreShownWholeInEveryLanguage) {
  for (const std::string& language : IndexedLanguages()) {
    for (const Place& place : Places) {
      if (place.shown != Shown::OnTab) continue;
      String caption = TextOf(language, place.id);
      EXPECT_EQ(ShortTabCaption(caption), caption) << place.id << " in " << language << " is cut on its tab";
    }
  }
}

}  // namespace
