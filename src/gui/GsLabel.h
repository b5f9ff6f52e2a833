// The skinned label: a window-less caption whose text carries a soft shadow
// (an outer glow displaced from the text), drawn on its own canvas or into a
// container's off-screen image at the label's position. Rasterizing the text
// and computing the glow cost far more than blending, and a layered window
// repaints every label at each of its updates, so the label keeps its look,
// rendered once over transparent black, and blends that until something it
// depends on changes. Rectangles are in the target canvas's logical
// coordinates. The label owns its shadow painter, the radiation object that
// publishes the painter's numbers, and its kept look.
#pragma once

#include <cstdint>
#include <optional>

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

  // Everything the look is drawn from.
  struct LookInputs {
    String caption;
    String fontName;
    int fontHeight;
    TColor fontColor;
    TFontStyles fontStyle;
    int width;
    int height;
    TAlignment alignment;
    TTextLayout layout;
    bool wordWrap;
    bool transparent;
    TColor color;
    bool enabled;
    TColor grayText;
    int shadowRadius;
    std::uint8_t shadowSpread;
    std::uint8_t shadowOpacity;
    TColor shadowColor;
    int shadowOffsetX;
    int shadowOffsetY;
    bool operator==(const LookInputs&) const = default;
  };
  LookInputs CurrentLookInputs() const;
  // The label's look: its caption drawn over transparent black, premultiplied,
  // of the label's size; drawn afresh only when something it shows changed.
  const TBitmap& Look();
  // Blends the look into the canvas's logical rectangle `bounds`.
  void DrawLook(TCanvas& canvas, const TRect& bounds);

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
  TBitmap look_;
  // What look_ was drawn from; none before the first drawing.
  std::optional<LookInputs> lookInputs_;
};

}  // namespace gs
