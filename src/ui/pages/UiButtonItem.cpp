/*
 * Places an action row's labels, Proceed button and optional divider at fixed offsets from (x, y)
 * on the panel; the button gets no background picture.
 */
#include "ui/pages/UiButtonItem.h"

#include "gui/ControlBuilders.h"

TUiButtonItem::TUiButtonItem(TWinControl* panel, int x, int y, bool withIcon) : Owner(panel) {
  NameLabel = gs::BuildLabel(panel, x, y, u"Internet Explorer");
  DescriptionLabel = gs::BuildLabel(panel, x + 136, y, u"");
  ActionButton = new StateButton(panel, u"Proceed", u"Proceed", u"Apply button\\applybutton", y + 54, x + 504, nullptr);
  if (withIcon) IconImage = gs::BuildImage(panel, x + 4, y - 14, u"001.png");
}
