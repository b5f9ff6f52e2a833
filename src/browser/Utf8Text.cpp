/*
 * Decodes UTF-8 one code point at a time and appends UTF-16 units, splitting code points above
 * U+FFFF into surrogate pairs.
 */
#include "browser/Utf8Text.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point starting at `at`, advancing `at` past it.
char32_t DecodeOne(std::string_view bytes, size_t& at) {
  unsigned char lead = static_cast<unsigned char>(bytes[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t point = 0;
  char32_t smallest = 0;
  // The lead byte's top bits give the number of continuation bytes and the smallest value that
  // length may encode; for example 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, point = lead & 0x07, smallest = 0x10000;
  } else {
    return Replacement;
  }
  for (int i = 0; i < extra; ++i) {
    // The bad byte is not consumed, so it starts the next sequence instead of being swallowed.
    if (at >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[at]))) return Replacement;
    point = (point << 6) | (static_cast<unsigned char>(bytes[at++]) & 0x3F);
  }
  bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  // This rejects overlong forms, values above U+10FFFF and lone surrogate halves.
  if (point < smallest || point > 0x10FFFF || surrogate) return Replacement;
  return point;
}

}  // namespace

String TextFromUtf8(std::string_view bytes) {
  String text;
  text.reserve(bytes.size());
  size_t at = 0;
  while (at < bytes.size()) {
    char32_t point = DecodeOne(bytes, at);
    // U+1F600 becomes 0xF600, giving the pair 0xD83D (0xD800 + 0x3D) and 0xDE00 (0xDC00 + 0x200).
    if (point >= 0x10000) {
      point -= 0x10000;
      text += static_cast<char16_t>(0xD800 + (point >> 10));
      text += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    } else {
      text += static_cast<char16_t>(point);
    }
  }
  return text;
}
