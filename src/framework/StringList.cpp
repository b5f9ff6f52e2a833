/*
 * Access by position asserts its range; IndexOf scans linearly and returns the first equal entry's
 * position, or -1 when none matches.
 */
#include "framework/StringList.h"

#include <algorithm>

#include "platform/Assert.h"

const String& TStringList::Strings(int index) const {
  ASSERT(index >= 0 && index < Count());
  return strings_[index];
}

int TStringList::IndexOf(const String& text) const {
  auto found = std::find(strings_.begin(), strings_.end(), text);
  return found == strings_.end() ? -1 : static_cast<int>(found - strings_.begin());
}
