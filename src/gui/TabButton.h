// TabButton: a main-window tab, a radio button whose unchecked and checked
// looks are PNG files of "resource\tab\" beside the executable. A long
// one-word caption is shortened to fit the tab.
#pragma once

#include <optional>

#include "gui/GsRadioButton.h"

class TabButton : public gs::GsRadioButton {
 public:
  TabButton(TWinControl* parent, const std::optional<String>& hint, const std::optional<String>& caption,
            const String& uncheckedImage, const String& checkedImage, int top, int left, const TBitmap* background);
};

// A caption longer than 14 characters without a space keeps its first 11
// characters and its last, followed by "..."; others are kept whole.
String ShortTabCaption(const String& caption);
