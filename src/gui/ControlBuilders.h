// One-call builders for the skinned controls the pages place by the dozen:
// each creates the control with `parent` as owner and parent, positions it,
// gives it the program's skin and text style and shows it.
#pragma once

#include <array>
#include <optional>

#include "framework/WinControl.h"
#include "gui/GsCheckBox.h"
#include "gui/GsCustomSlider.h"
#include "gui/GsImage.h"
#include "gui/GsLabel.h"

namespace gs {

// The eight looks of a check box by full path, in the order Unchecked
// Raised, Hovered, Sunken, Disabled, then Checked Raised, Hovered, Sunken,
// Disabled; an empty path leaves its look empty.
using CheckBoxImagePaths = std::array<String, 8>;

GsCheckBox* BuildCheckBox(TWinControl* parent, const TBitmap* background, int left, int top,
                          const CheckBoxImagePaths& images, const std::optional<String>& caption,
                          const std::optional<String>& hint);
// The picture is a file of the "resource\" folder beside the executable.
GsImage* BuildImage(TWinControl* parent, int left, int top, const String& fileName);
GsLabel* BuildLabel(TWinControl* parent, int left, int top, const String& caption);
ZtVerticalScrollBar* BuildScrollBar(TWinControl* parent, int left, int top, int height);

}  // namespace gs
