#include "gui/GsCheckBox.h"

#include <memory>

namespace gs {

GsCheckBox::GsCheckBox(TComponent* owner) : GsCustomButton(owner) {
  auto widget = std::make_unique<WdgCheckBox>();
  // The control clicks the widget, so the state advances once per click
  // however the click came (mouse or Space).
  widget->SetOptions(woNoClick);
  SetWidget(std::move(widget));
  FollowWidgetSize();
}

void GsCheckBox::Click() {
  CheckWidget().PerformClick();
  GsCustomButton::Click();
}

void GsCheckBox::GetNaturalSize(int& width, int& height) {
  ImageSize(Appearance().Unchecked().Image(Raised), width, height);
}

bool GsCheckBox::KeyPress(char16_t key) {
  if (key != u' ') return GsCustomButton::KeyPress(key);
  Click();
  return true;
}

void GsCheckBox::FontChanged() {
  TextEffect().Unchecked().Style(Raised).SetFont(Font());
  GsCustomButton::FontChanged();
}

}  // namespace gs
