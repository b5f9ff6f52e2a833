/*
 * Converts between the program's UTF-16 String and UTF-8, fills message templates and trims text.
 * Encoding goes through AppendUtf8 and decoding through Utf8SequenceLength and AppendUtf16; both
 * directions put U+FFFD in place of units they cannot represent, so no conversion fails.
 */
#include "platform/Text.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes one code point as 1 to 4 bytes; U+00E9 takes the two-byte branch: 0xC0|3 = 0xC3, then
// 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string TextToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // A valid pair joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      char32_t code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      AppendUtf8(out, code);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, ReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

String TextFormat(std::u16string_view format, std::u16string_view argument) {
  String out(format);
  // Only the first "%s" is filled; a template without one comes back unchanged.
  size_t at = out.find(u"%s");
  if (at != String::npos) out.replace(at, 2, argument);
  return out;
}

namespace {

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead.
int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they can only start overlong forms; bytes from 0xF5 up
  // would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void AppendUtf16(String& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

}  // namespace

String TextFromUtf8(std::string_view text) {
  String out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = Utf8SequenceLength(lead);
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are malformed too.
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= Smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    AppendUtf16(out, valid ? code : ReplacementCharacter);
    // A bad sequence skips only its lead, so a cut "\xE2\x82" at the end gives two U+FFFD.
    i += valid ? length : 1;
  }
  return out;
}

String TextTrimmed(std::u16string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] <= u' ') ++first;
  while (last > first && text[last - 1] <= u' ') --last;
  return String(text.substr(first, last - first));
}
