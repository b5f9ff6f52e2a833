// TUiOnOffItem: one on/off row of a page: the setting's name and
// description, the switch ("Optimize" while the Windows default is in
// force, "Optimized" when the program's setting is) and the small Default
// arrow. The panel it is made on owns its controls.
#pragma once

#include "gui/GsCheckBox.h"
#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/StateButton.h"

class TUiOnOffItem {
 public:
  // `withIcon` adds the divider line above the row.
  TUiOnOffItem(TWinControl* panel, int x, int y, bool withIcon = false);

  bool IsChanged() const { return Switch->Checked() != AppliedOn; }

  gs::GsLabel* NameLabel = nullptr;
  gs::GsLabel* DescriptionLabel = nullptr;
  gs::GsCheckBox* Switch = nullptr;
  StateButton* DefaultButton = nullptr;
  gs::GsImage* IconImage = nullptr;
  // The switch state in force in the machine, as the page last read it.
  bool AppliedOn = false;
  TWinControl* Owner = nullptr;
};
