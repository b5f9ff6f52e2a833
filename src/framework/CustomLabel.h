// TCustomLabel: a window-less caption. It keeps how the caption is laid out
// (alignment, vertical layout, word wrap, transparency) and, with AutoSize on
// (the default), takes the size its caption needs whenever the caption, the
// font or the wrapping changes. Measuring belongs to the concrete label, which
// draws the text.
#pragma once

#include "framework/GraphicControl.h"
#include "framework/TextLayout.h"

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  // The caption's size: within `width` when wrapping, else on one line.
  virtual void MeasureCaption(int width, int& measuredWidth, int& measuredHeight) = 0;

  bool CanAutoSize(int& width, int& height) override;
  void CaptionChanged() override;
  void FontChanged() override;

 private:
  void Changed();

  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool transparent_ = false;
};
