// TUiCheckLabelItem: a tick box with its label, the row of a page's check
// lists and its "Auto" box. The panel it is made on owns its controls.
#pragma once

#include "gui/GsCheckBox.h"
#include "gui/GsLabel.h"

class TUiCheckLabelItem {
 public:
  // The box at (x, y) of `panel`, unticked, and an empty label beside it.
  TUiCheckLabelItem(TWinControl* panel, int x, int y);

  bool IsChanged() const { return CheckBox->Checked() != AppliedChecked; }
  void SetEnabled(bool enabled);

  gs::GsLabel* Label = nullptr;
  gs::GsCheckBox* CheckBox = nullptr;
  // What the page last read from the machine.
  bool AppliedChecked = false;
};
