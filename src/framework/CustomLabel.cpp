/*
 * Alignment, layout and transparency changes only repaint, while wrapping, caption and font
 * changes go through Changed, which re-measures through AdjustSize before repainting.
 */
#include "framework/CustomLabel.h"

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) { StoreAutoSize(true); }

void TCustomLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  Changed();
}

void TCustomLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

// Passing the current Width lets a wrapping label keep its width and take the height it needs; the
// measured size is always accepted.
bool TCustomLabel::CanAutoSize(int& width, int& height) {
  MeasureCaption(Width(), width, height);
  return true;
}

void TCustomLabel::CaptionChanged() { Changed(); }

void TCustomLabel::FontChanged() { Changed(); }

void TCustomLabel::Changed() {
  AdjustSize();
  Invalidate();
}
