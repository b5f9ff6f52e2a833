/*
 * Checks the radio widget and, whenever this button becomes checked, unchecks every sibling under
 * the same parent that has the same group index.
 */
#include "gui/GsRadioButton.h"

#include <memory>

#include "framework/WinControl.h"

namespace gs {

GsRadioButton::GsRadioButton(TComponent* owner) : GsCustomButton(owner) {
  auto widget = std::make_unique<WdgRadioButton>();
  widget->SetOptions(woNoClick);
  SetWidget(std::move(widget));
}

void GsRadioButton::SetChecked(bool checked) {
  // Returning on an unchanged state ends the chain: an already unchecked sibling does nothing when
  // UncheckGroup reaches it.
  if (checked == Checked()) return;
  RadioWidget().SetChecked(checked);
  if (checked) UncheckGroup();
}

void GsRadioButton::Click() {
  RadioWidget().PerformClick();
  // The group is cleared and the base click raised only after the widget has taken the click.
  UncheckGroup();
  GsCustomButton::Click();
}

void GsRadioButton::UncheckGroup() {
  TWinControl* parent = Parent();
  if (parent == nullptr) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<GsRadioButton*>(parent->Controls(i));
    if (other != nullptr && other != this && other->GroupIndex() == groupIndex_) other->SetChecked(false);
  }
}

void GsRadioButton::GetNaturalSize(int& width, int& height) {
  ImageSize(Appearance().Unchecked().Image(Raised), width, height);
}

bool GsRadioButton::KeyPress(char16_t key) {
  // Space acts as a click; any other key goes to the base handler.
  if (key != u' ') return GsCustomButton::KeyPress(key);
  Click();
  return true;
}

void GsRadioButton::FontChanged() {
  // Only the Unchecked set's Raised style takes the control's font. Styles and sets created later
  // copy from it; ones already made keep their own.
  TextEffect().Unchecked().Style(Raised).SetFont(Font());
  GsCustomButton::FontChanged();
}

}  // namespace gs
