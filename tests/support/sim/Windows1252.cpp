/*
 * Converts between UTF-16 units and Windows-1252 bytes. A single 32-entry table covers bytes
 * 0x80..0x9F, and every other byte maps to the unit of the same value.
 */
#include "sim/Windows1252.h"

#include <array>

namespace sim {
namespace {

// 0x80..0x9F; the five unassigned bytes map to the same-valued C1 control, as
// Windows' own table does.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t UnitFromByte(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? HighControlRange[byte - 0x80] : char16_t(byte);
}

char ByteFromUnit(char16_t unit) {
  // The table is searched first, so any unit listed in it maps back to its byte position.
  for (size_t i = 0; i < HighControlRange.size(); ++i) {
    if (HighControlRange[i] == unit) return static_cast<char>(0x80 + i);
  }
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  return '?';
}

}  // namespace

AnsiString Windows1252FromText(std::u16string_view text) {
  AnsiString bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // This is true only for a high surrogate directly followed by a low one; a lone surrogate
    // becomes its own '?'.
    bool surrogatePair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                         text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    bytes += ByteFromUnit(text[i]);
    if (surrogatePair) ++i;  // one character, one '?'
  }
  return bytes;
}

String Windows1252ToText(std::string_view bytes) {
  String text;
  text.reserve(bytes.size());
  // The cast to unsigned char keeps bytes at 0x80 and above from going negative before the range
  // test.
  for (char byte : bytes) text += UnitFromByte(static_cast<unsigned char>(byte));
  return text;
}

}  // namespace sim
