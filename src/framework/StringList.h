// An ordered list of texts, as the pages pass rows around.
#pragma once

#include <vector>

#include "platform/Text.h"

class TStringList {
 public:
  int Count() const { return static_cast<int>(strings_.size()); }
  const String& Strings(int index) const;
  void Add(const String& text) { strings_.push_back(text); }
  // Position of the first entry equal to `text`, or -1.
  int IndexOf(const String& text) const;
  void Clear() { strings_.clear(); }

 private:
  std::vector<String> strings_;
};
