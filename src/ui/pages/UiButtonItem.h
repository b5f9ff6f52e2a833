// TUiButtonItem: a row with a name, a description and one action button
// ("Proceed"), whose click the page sets. The panel it is made on owns its
// controls.
#pragma once

#include "gui/GsImage.h"
#include "gui/GsLabel.h"
#include "gui/StateButton.h"

class TUiButtonItem {
 public:
  // `withIcon` adds the divider line above the row.
  TUiButtonItem(TWinControl* panel, int x, int y, bool withIcon = false);

  gs::GsLabel* NameLabel = nullptr;
  gs::GsLabel* DescriptionLabel = nullptr;
  StateButton* ActionButton = nullptr;
  gs::GsImage* IconImage = nullptr;
  TWinControl* Owner = nullptr;
};
