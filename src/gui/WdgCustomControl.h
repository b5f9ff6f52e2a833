// WdgCustomControl: a widget with a caption. It keeps how the caption is laid
// out in the widget (alignment, vertical layout, word wrap, margins) and
// draws it with the text painter the concrete widget chooses for a visual
// state, which is how every skinned button shows its text effect.
#pragma once

#include <cstdint>

#include "framework/TextLayout.h"
#include "gui/GsTextMargins.h"
#include "gui/GsWidget.h"
#include "gui/Painter/TextPainter.h"

namespace gs {

class WdgCustomControl : public GsWidget {
 public:
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout) { layout_ = layout; }
  GsTextMargins& TextMargins() { return textMargins_; }
  void SetTextMargins(const GsTextMargins& margins) { textMargins_.Assign(margins); }

  // DrawText's format flags for the current layout.
  std::uint32_t TextFormat() const;

 protected:
  // Draws Text into `image`, the widget's working image, in the margins'
  // rectangle with the painter for `visualState`.
  virtual void DrawText(TBitmap& image, int visualState);
  virtual TTextPainter& GetTextPainter(int visualState) = 0;

 private:
  bool wordWrap_ = false;
  TAlignment alignment_ = taCenter;
  TTextLayout layout_ = tlCenter;
  GsTextMargins textMargins_;
};

}  // namespace gs
