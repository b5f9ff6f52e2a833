/*
 * Compares and folds names by upper-casing a to z and Latin-1 0xE0 to 0xFE (except 0xF7) by
 * subtracting 0x20; 0xE9 becomes 0xC9, while 0xFF and all other units pass unchanged.
 */
#include "sim/CaseFolding.h"

namespace sim {
namespace {

char16_t Upper(char16_t unit) {
  if (unit >= u'a' && unit <= u'z') return unit - 0x20;
  if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return unit - 0x20;
  return unit;
}

}  // namespace

String FoldCase(std::u16string_view text) {
  String folded(text);
  for (char16_t& unit : folded) unit = Upper(unit);
  return folded;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

AnsiString FoldCaseAnsi(std::string_view text) {
  AnsiString folded(text);
  // The byte goes through unsigned char, so bytes above 0x7F reach Upper as 0x80 to 0xFF rather
  // than as negative values.
  for (char& byte : folded) byte = static_cast<char>(Upper(static_cast<unsigned char>(byte)));
  return folded;
}

}  // namespace sim
