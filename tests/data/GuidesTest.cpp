// The offline guides beside Tunara.exe, which the Performance Tools page opens
// through file:/// links, read as text: the pages and anchors the program links
// to exist, every reference stays inside the guide folder and names a file
// there, and nothing in them runs code or loads anything from elsewhere. Runs
// in the guide folder of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const Pages[] = {"index.html", "firmUp.html"};
const char* const IndexAnchorsTheProgramOpens[] = {"Secure_Erase_Guide", "RAID_Configuration_Guide"};

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::regex Pattern(const char* expression) { return std::regex(expression, std::regex::ECMAScript | std::regex::icase); }

// The first group that took part in the match, so one pattern can offer
// double-quoted, single-quoted and bare values as alternatives.
std::vector<std::string> Captures(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> values;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    for (size_t group = 1; group < it->size(); ++group) {
      if ((*it)[group].matched) {
        values.push_back((*it)[group].str());
        break;
      }
    }
  }
  return values;
}

bool Contains(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::vector<std::string> Ids(const std::string& text) {
  return Captures(text, Pattern(R"re(\bid\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
}

// href and src attributes (xlink:href included), url(...) in style sheets and
// style attributes, and @import.
std::vector<std::string> References(const std::string& text) {
  std::vector<std::string> references;
  for (const char* expression : {R"re(\b(?:href|src)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re",
                                 R"re(url\(\s*(?:"([^"]*)"|'([^']*)'|([^)\s]*))\s*\))re",
                                 R"re(@import\s+(?:"([^"]*)"|'([^']*)'))re"}) {
    std::vector<std::string> found = Captures(text, Pattern(expression));
    references.insert(references.end(), found.begin(), found.end());
  }
  return references;
}

// Every file of the folder, as a path relative to it.
std::vector<fs::path> GuideFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator("."))
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative("."));
  std::sort(files.begin(), files.end());
  return files;
}

bool IsMarkup(const fs::path& file) { return file.extension() == ".html" || file.extension() == ".svg"; }

// Why a file reference could leave the folder or reach the network when the
// browser opens the page from disk; empty when it cannot.
std::string WhyNotInsideTheFolder(const std::string& reference) {
  if (std::regex_search(reference, Pattern("^[a-z][a-z0-9+.-]*:"))) return "has a scheme";
  if (reference.starts_with('/') || reference.starts_with('\\')) return "is absolute";
  if (reference.find('\\') != std::string::npos) return "uses a backslash";
  for (const auto& part : fs::path(reference))
    if (part == "..") return "leaves the folder";
  return {};
}

struct Reference {
  std::string file;
  std::string fragment;
};

Reference Split(const std::string& reference) {
  size_t hash = reference.find('#');
  if (hash == std::string::npos) return {reference, {}};
  return {reference.substr(0, hash), reference.substr(hash + 1)};
}

TEST(Guides, PagesHaveTheAnchorsTheProgramOpensAndLinkToEachOther) {
  for (const char* page : Pages) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(fs::is_regular_file(page)) << "run in the guide folder of the source tree";
    std::set<std::string> linked;
    for (const std::string& reference : References(FileText(page))) linked.insert(Split(reference).file);
    for (const char* other : Pages) {
      if (std::string(other) == page) continue;
      EXPECT_TRUE(linked.contains(other)) << "no link to " << other;
    }
  }
  std::vector<std::string> ids = Ids(FileText("index.html"));
  for (const char* anchor : IndexAnchorsTheProgramOpens)
    EXPECT_TRUE(Contains(ids, anchor)) << "index.html has no id " << anchor;
}

// A browser guesses the encoding of a page opened from disk and lays out a
// page without a doctype in quirks mode.
TEST(Guides, PagesAreEnglishHtml5WithEncodingTitleAndStyleSheet) {
  const std::map<std::string, const char*> required = {
      {"doctype", R"re(^\s*<!DOCTYPE html>)re"},
      {"language", R"re(<html[^>]*\slang\s*=\s*"en")re"},
      {"encoding", R"re(<meta\s+charset\s*=\s*"utf-8")re"},
      {"title", R"re(<title>[^<]*\S[^<]*</title>)re"},
      {"style sheet", R"re(<link\s+rel\s*=\s*"stylesheet")re"},
  };
  for (const char* page : Pages) {
    std::string text = FileText(page);
    for (const auto& [what, expression] : required)
      EXPECT_TRUE(std::regex_search(text, Pattern(expression))) << page << " has no " << what;
  }
}

TEST(Guides, EveryReferenceStaysInsideTheFolderAndNamesAFileThere) {
  for (const fs::path& file : GuideFiles()) {
    for (const std::string& reference : References(FileText(file))) {
      SCOPED_TRACE(file.string() + ": " + reference);
      std::string target = Split(reference).file;
      if (target.empty()) continue;
      std::string why = WhyNotInsideTheFolder(target);
      EXPECT_TRUE(why.empty()) << "the reference " << why;
      if (why.empty()) {
        EXPECT_TRUE(fs::is_regular_file(file.parent_path() / target)) << "no such file";
      }
    }
  }
}

TEST(Guides, IdsAreUniqueAndEveryFragmentNamesOneInItsTarget) {
  for (const fs::path& file : GuideFiles()) {
    if (!IsMarkup(file)) continue;
    std::string text = FileText(file);
    std::vector<std::string> ids = Ids(text);
    std::set<std::string> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << file << " repeats an id";

    for (const std::string& reference : References(text)) {
      auto [target, fragment] = Split(reference);
      fs::path targetFile = target.empty() ? file : file.parent_path() / target;
      if (fragment.empty() || !IsMarkup(targetFile) || !WhyNotInsideTheFolder(target).empty()) continue;
      EXPECT_TRUE(Contains(Ids(FileText(targetFile)), fragment))
          << file << ": " << reference << " names no id of " << targetFile;
    }
  }
}

TEST(Guides, NothingRunsCodeOrEmbedsAnotherDocument) {
  const std::map<std::string, const char*> forbidden = {
      {"a script", R"re(<script\b)re"},
      {"an event handler attribute", R"re(<[^>]*\son[a-z]+\s*=)re"},
      {"an inline frame", R"re(<iframe\b)re"},
      {"a frame", R"re(<frame\b)re"},
      {"an object", R"re(<object\b)re"},
      {"an embed", R"re(<embed\b)re"},
      {"a base address", R"re(<base\b)re"},
  };
  for (const fs::path& file : GuideFiles()) {
    std::string text = FileText(file);
    for (const auto& [what, expression] : forbidden)
      EXPECT_FALSE(std::regex_search(text, Pattern(expression))) << file << " has " << what;
  }
}

// Pictures are SVG so they stay sharp at any zoom and are text in the source tree.
TEST(Guides, FolderHoldsOnlyPagesStyleSheetsAndSvgPictures) {
  const std::set<std::string> allowed = {".html", ".css", ".svg"};
  for (const fs::path& file : GuideFiles())
    EXPECT_TRUE(allowed.contains(file.extension().string())) << file;
}

// A width fixed in pixels overflows the window at 200 % zoom.
TEST(Guides, StylesFixNoWidthInPixels) {
  const std::regex fixedWidth = Pattern(R"re((?:^|[;{\s"'])(?:min-)?width\s*:\s*[0-9.]+px)re");
  for (const fs::path& file : GuideFiles()) {
    if (file.extension() == ".svg") continue;
    EXPECT_FALSE(std::regex_search(FileText(file), fixedWidth)) << file;
  }
}

}  // namespace
