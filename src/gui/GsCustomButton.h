// GsCustomButton: a skinned control that shows a background under its widget
// (its skinned parent's rendering, or its part of the form's shared
// background image) and publishes its widget's caption layout. Buttons,
// check boxes, radio buttons, panels and the slider derive from it.
#pragma once

#include "framework/TextLayout.h"
#include "gui/GsCustomControl.h"
#include "gui/GsTextMargins.h"
#include "gui/WdgCustomControl.h"

namespace gs {

class GsCustomButton : public GsCustomControl {
 public:
  explicit GsCustomButton(TComponent* owner);

  // Take the background from the parent, which must be a skinned button
  // itself; under any other parent the form's background image is used.
  bool ParentBackground() const { return parentBackground_; }
  void SetParentBackground(bool parentBackground) { parentBackground_ = parentBackground; }

  // The caption layout of the widget; setting it does not repaint. A widget
  // without a caption (the slider's) has the defaults and keeps nothing.
  bool WordWrap() const;
  void SetWordWrap(bool wordWrap);
  TAlignment Alignment() const;
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const;
  void SetLayout(TTextLayout layout);
  GsTextMargins* TextMargins() const;

  void Render(TBitmap& target, bool toCanvas) override;

 protected:
  bool CanAutoSize(int& width, int& height) override;

 private:
  WdgCustomControl* CaptionWidget() const { return dynamic_cast<WdgCustomControl*>(&Widget()); }
  void DrawBackground(TBitmap& target);

  bool parentBackground_ = false;
};

}  // namespace gs
