/*
 * Answers the ANSI private-profile calls from the simulated file system. Each read converts the
 * path from Windows-1252, parses the whole file again into sections of key/value entries, and
 * answers with a section list, a key list or one value. Names and keys compare without regard to
 * case. CopyList and CopyValue both truncate to the caller's buffer and end it with a zero
 * whenever it has room. Writing answers only the flush form.
 */
#include "sim/SimProfiles.h"

#include <algorithm>
#include <cstring>

#include "sim/CaseFolding.h"
#include "sim/Windows1252.h"

namespace sim {
namespace {

struct Entry {
  AnsiString key;
  AnsiString value;
};

struct Section {
  AnsiString name;
  std::vector<Entry> entries;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameAnsiName(std::string_view a, std::string_view b) { return FoldCaseAnsi(a) == FoldCaseAnsi(b); }

std::vector<Section> Parse(std::string_view text) {
  std::vector<Section> sections;
  // Lines are trimmed, and blank lines, lines starting with ';' and entries before the first
  // section are skipped. "[Main]" names section "Main", and a header with no ']' takes the rest of
  // the line. "a = b" gives key "a" and value "b", while a line without '=' becomes a key with an
  // empty value. Duplicate sections are kept, and FindSection takes the first.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.rfind(']');
      std::string_view name = line.substr(1, close == std::string_view::npos || close == 0 ? line.size() - 1 : close - 1);
      sections.push_back({AnsiString(Trimmed(name)), {}});
      continue;
    }
    if (sections.empty()) continue;
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      sections.back().entries.push_back({AnsiString(line), {}});
    } else {
      sections.back().entries.push_back(
          {AnsiString(Trimmed(line.substr(0, equals))), AnsiString(Trimmed(line.substr(equals + 1)))});
    }
  }
  return sections;
}

const Section* FindSection(const std::vector<Section>& sections, std::string_view name) {
  for (const Section& section : sections) {
    if (SameAnsiName(section.name, name)) return &section;
  }
  return nullptr;
}

std::string_view WithoutQuotes(std::string_view value) {
  // Strips one pair of matching quotes, so 'x' gives x, while a value that opens with one quote
  // kind and closes with the other stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Returns the characters copied, not counting the zero. A 10-character value into a 4-byte buffer
// copies 3 and returns 3, and a zero size writes nothing.
std::uint32_t CopyValue(std::string_view value, char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  std::uint32_t copied = static_cast<std::uint32_t>(std::min<size_t>(value.size(), size - 1));
  std::memcpy(buffer, value.data(), copied);
  buffer[copied] = '\0';
  return copied;
}

// Names each ended by a zero and the list by one more.
std::uint32_t CopyList(const std::vector<AnsiString>& names, char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  AnsiString list;
  for (const AnsiString& name : names) list.append(name).push_back('\0');
  // For example, names A and BC form "A\0BC\0" (5 bytes). A 7-byte buffer gets all of it plus the
  // final zero, and 5 is returned.
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list still ends in two zeros when the buffer holds them.
    if (list.empty() && size > 1) buffer[1] = '\0';
    return static_cast<std::uint32_t>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // Truncated lists keep the double-zero ending. The 4-byte buffer from the example gets "A\0" and
  // two zeros, and 2 is returned.
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

}  // namespace

std::uint32_t SimProfiles::GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                                   char* buffer, std::uint32_t size, const AnsiString& path) {
  // A missing file reads as having no sections, so lists come back empty and lookups fall to the
  // default.
  std::optional<std::string> contents = files_.FileContents(Windows1252ToText(path));
  std::vector<Section> sections = contents ? Parse(*contents) : std::vector<Section>();

  // A null section asks for all section names. A null key asks for all key names of the section,
  // which are empty when the section is absent.
  if (!section) {
    std::vector<AnsiString> names;
    for (const Section& each : sections) names.push_back(each.name);
    return CopyList(names, buffer, size);
  }
  const Section* found = FindSection(sections, section);
  if (!key) {
    std::vector<AnsiString> names;
    if (found) {
      for (const Entry& entry : found->entries) names.push_back(entry.key);
    }
    return CopyList(names, buffer, size);
  }
  if (found) {
    for (const Entry& entry : found->entries) {
      if (SameAnsiName(entry.key, key)) return CopyValue(WithoutQuotes(entry.value), buffer, size);
    }
  }
  // The default loses its trailing blanks, as the real call does.
  std::string_view fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  return CopyValue(fallback, buffer, size);
}

bool SimProfiles::WritePrivateProfileString(const char* section, const char* key, const char* value,
                                            const AnsiString& path) {
  // Only the call with all three arguments null is answered: it is journaled as a flush and
  // reported as success. Any other call returns false and writes nothing.
  if (section || key || value) return false;
  journal_.Add("WritePrivateProfileString flush " + TextToUtf8(Windows1252ToText(path)));
  return true;
}

}  // namespace sim
