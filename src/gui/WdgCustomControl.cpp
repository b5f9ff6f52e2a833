/*
 * Turns the widget's caption layout into DrawText flags and draws the caption with the painter
 * chosen for a visual state. A wrapped caption is placed vertically by hand.
 */
#include "gui/WdgCustomControl.h"

#include "gui/SystemColors.h"
#include "platform/WindowsConstants.h"

namespace gs {

std::uint32_t WdgCustomControl::TextFormat() const {
  std::uint32_t format = 0;
  if (alignment_ == taRightJustify) format |= DT_RIGHT;
  if (alignment_ == taCenter) format |= DT_CENTER;
  if (layout_ == tlCenter) format |= DT_VCENTER;
  if (layout_ == tlBottom) format |= DT_BOTTOM;
  // Example: centred, wrapped, tlCenter gives DT_CENTER | DT_VCENTER | DT_WORDBREAK.
  format |= wordWrap_ ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
  return format;
}

void WdgCustomControl::DrawText(TBitmap& image, int visualState) {
  TRect rect{textMargins_.Left(), textMargins_.Top(), Width() - textMargins_.Right(),
             Height() - textMargins_.Bottom()};
  const std::uint32_t format = TextFormat();
  // A disabled caption is recoloured through the image canvas's font before the painter draws.
  if (!Enabled()) image.Canvas().Font().SetColor(SystemGrayTextColor());
  TTextPainter& painter = GetTextPainter(visualState);

  // DrawText centres only single lines; a wrapped caption is measured and
  // moved down by hand.
  if (wordWrap_ && layout_ != tlTop) {
    TRect measured = rect;
    painter.Measure(image.Canvas(), Text(), measured, format);
    const int spare = rect.Height() - measured.Height();
    // Example: a 40-pixel-high rectangle holding 26 pixels of text leaves 14 spare, so centred
    // text moves down 7 and bottom-aligned text moves down 14. Text taller than the rectangle is
    // not moved.
    if (spare > 0) rect.Top += layout_ == tlCenter ? spare / 2 : spare;
  }
  // With alpha mode off and premultiplied on, the painter blends a premultiplied rendering over
  // the look.
  painter.Draw(image, Text(), rect, format, false, true);
}

}  // namespace gs
