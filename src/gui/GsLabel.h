// The skinned label: a window-less caption whose text carries a soft shadow
// (an outer glow displaced from the text), drawn on its own canvas or into a
// container's off-screen image at the label's position. Rectangles are in
// the target canvas's logical coordinates. The label owns its shadow painter
// and the radiation object that publishes the painter's numbers.
#pragma once

#include <cstdint>

#include "framework/Bitmap.h"
#include "framework/CustomLabel.h"
#include "framework/TextLayout.h"
#include "gui/GsRadiation.h"
#include "gui/Painter/TextPainter.h"

namespace gs {

class GsLabel : public TCustomLabel {
 public:
  static constexpr int DefaultShadowOffset = 1;
  static constexpr int DefaultShadowRadius = 3;
  static constexpr std::uint8_t DefaultShadowSpread = 0;
  static constexpr std::uint8_t DefaultShadowOpacity = 192;
  static constexpr TColor DefaultShadowColor = clBlack;

  explicit GsLabel(TComponent* owner);

  GsRadiation& Radiation() { return radiation_; }
  const GsRadiation& Radiation() const { return radiation_; }
  // Copies the values of `radiation`.
  void SetRadiation(const GsRadiation& radiation) { radiation_.Assign(radiation); }

  // Stored for form descriptions; the caption is never shortened.
  TEllipsisPosition EllipsisPosition() const { return ellipsisPosition_; }
  void SetEllipsisPosition(TEllipsisPosition position) { ellipsisPosition_ = position; }

  // Set by whoever reads the label from a form description: while it is on,
  // shadow changes do not re-measure; switching it off measures once.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading);

  // Sizes `image` to the label and draws the caption into it at (0, 0).
  void PaintToBitmap(TBitmap& image);
  // Draws the caption into a container's image at the label's bounds.
  void PaintToParent(TBitmap& image);

 protected:
  void Paint() override;
  void MeasureCaption(int width, int& measuredWidth, int& measuredHeight) override;

 private:
  friend class GsRadiation;

  std::uint32_t TextFlags() const;
  // What the caption needs from (0, 0) within `width`, shadow included.
  TRect MeasureText(TCanvas& canvas, int width);
  // Places the caption in `bounds` by the vertical layout and draws it.
  void DrawCaption(TCanvas& canvas, const TRect& bounds);
  // Measures (DT_CALCRECT in `flags`) or draws the caption with the label's font.
  void DoDrawText(TCanvas& canvas, TRect& rect, std::uint32_t flags);
  void DrawShadowedText(TCanvas& canvas, const TRect& rect, std::uint32_t flags);
  void ShadowChanged();

  TOuterGlowTextPainter shadow_;
  GsRadiation radiation_{*this};
  TEllipsisPosition ellipsisPosition_ = epNone;
  bool loading_ = false;
};

}  // namespace gs
