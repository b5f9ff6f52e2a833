/*
 * This is the skinned push button. Its widget is a WdgButton and its natural size is its Raised
 * image. A click or Space sets the nearest enclosing form's modal result before the base click
 * runs.
 */
#include "gui/GsButton.h"

#include <memory>

#include "framework/Form.h"

namespace gs {

namespace {

TForm* ParentForm(TControl& control) {
  // The search returns the nearest enclosing TForm, or null, so a button outside any form sets no
  // result.
  for (TWinControl* parent = control.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) return form;
  }
  return nullptr;
}

}  // namespace

GsButton::GsButton(TComponent* owner) : GsCustomButton(owner) {
  SetWidget(std::make_unique<WdgButton>());
  FollowWidgetSize();
}

void GsButton::Click() {
  // Also a zero: a plain button clears a result set before.
  if (TForm* form = ParentForm(*this)) form->SetModalResult(modalResult_);
  GsCustomButton::Click();
}

bool GsButton::KeyPress(char16_t key) {
  if (key != u' ') return GsCustomButton::KeyPress(key);
  Click();
  return true;
}

void GsButton::GetNaturalSize(int& width, int& height) {
  ImageSize(ButtonWidget().Appearance().Image(Raised), width, height);
}

void GsButton::FontChanged() {
  TextEffect().Style(Raised).SetFont(Font());
  GsCustomButton::FontChanged();
}

}  // namespace gs
