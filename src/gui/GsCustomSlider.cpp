/*
 * A slider repeats its steps while a mouse button is held and forwards its bar's OnChange as its
 * own. The vertical bar keeps the widget's height equal to the control's.
 */
#include "gui/GsCustomSlider.h"

#include <memory>

#include "gui/WdgVerticalScrollBar.h"

namespace gs {

GsCustomSlider::GsCustomSlider(TComponent* owner) : GsCustomButton(owner) { SetRepeated(true); }

void GsCustomSlider::SetBar(std::unique_ptr<WdgCustomScrollBar> bar) {
  // The handler is hooked before SetWidget, because SetWidget takes ownership of the bar.
  bar->OnChange = GsWidgetNotify(this, &GsCustomSlider::BarChanged);
  SetWidget(std::move(bar));
  FollowWidgetSize();
}

}  // namespace gs

ZtVerticalScrollBar::ZtVerticalScrollBar(TComponent* owner) : GsCustomSlider(owner) {
  SetBar(std::make_unique<WdgVerticalScrollBar>());
}

ZtVerticalScrollBar::ZtVerticalScrollBar(TComponent* owner, const VerticalScrollBarImages& skin)
    : GsCustomSlider(owner) {
  SetBar(std::make_unique<WdgVerticalScrollBar>(skin));
}

void ZtVerticalScrollBar::BoundsChanged(const platform::Rect& oldBounds) {
  gs::GsCustomSlider::BoundsChanged(oldBounds);
  if (Height() != Widget().Height()) Widget().SetHeight(Height());
}
