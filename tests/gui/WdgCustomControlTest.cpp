// A widget's caption: the format flags its layout gives, the margins'
// rectangle, and where a wrapped caption is moved for a vertical layout.
#include <gtest/gtest.h>

#include "gui/GsVisualState.h"
#include "gui/WdgCustomControl.h"
#include "platform/WindowsConstants.h"

namespace gs {
namespace {

// Records the rectangle it draws into and answers every measure with a text
// 20 pixels high.
class RecordingPainter : public TTextPainter {
 public:
  void DrawOnImage(TBitmap&, PainterText, const TRect& rect, std::uint32_t format, bool, bool) override {
    drawnRect = rect;
    drawnFormat = format;
  }
  void MeasureOnCanvas(TCanvas&, PainterText, TRect& rect, std::uint32_t) override {
    ++measures;
    rect.Bottom = rect.Top + 20;
  }

  TRect drawnRect;
  std::uint32_t drawnFormat = 0;
  int measures = 0;
};

class CaptionWidget : public WdgCustomControl {
 public:
  using WdgCustomControl::DrawText;
  RecordingPainter painter;

 protected:
  TTextPainter& GetTextPainter(int) override { return painter; }
};

TEST(WdgCustomControlTest, LayoutGivesTheFormatFlags) {
  struct Case {
    TAlignment alignment;
    TTextLayout layout;
    bool wordWrap;
    std::uint32_t format;
  } cases[] = {
      {taCenter, tlCenter, false, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {taLeftJustify, tlTop, false, DT_SINGLELINE | DT_VCENTER},
      {taRightJustify, tlBottom, false, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_VCENTER},
      {taLeftJustify, tlTop, true, DT_WORDBREAK},
      {taCenter, tlBottom, true, DT_CENTER | DT_BOTTOM | DT_WORDBREAK},
  };
  for (const Case& c : cases) {
    CaptionWidget widget;
    widget.SetAlignment(c.alignment);
    widget.SetLayout(c.layout);
    widget.SetWordWrap(c.wordWrap);
    EXPECT_EQ(widget.TextFormat(), c.format) << c.alignment << "/" << c.layout << "/" << c.wordWrap;
  }
}

TEST(WdgCustomControlTest, WrappedCaptionIsPlacedInTheMarginsRectangle) {
  struct Case {
    TTextLayout layout;
    int top;
    int measures;
  } cases[] = {
      {tlTop, 4, 0},      // never measured
      {tlCenter, 38, 1},  // 4 + (89 - 20) / 2, rounded toward zero
      {tlBottom, 73, 1},  // the text's bottom on the inset rectangle's bottom, 93
  };
  for (const Case& c : cases) {
    CaptionWidget widget;
    widget.SetBounds(0, 0, 80, 100);
    widget.SetText(u"wrapped caption");
    widget.SetWordWrap(true);
    widget.SetLayout(c.layout);
    widget.TextMargins().SetLeft(3);
    widget.TextMargins().SetTop(4);
    widget.TextMargins().SetRight(5);
    widget.TextMargins().SetBottom(7);
    TBitmap image(80, 100);
    widget.DrawText(image, Raised);

    EXPECT_EQ(widget.painter.measures, c.measures) << c.layout;
    const TRect& r = widget.painter.drawnRect;
    EXPECT_EQ(r.Top, c.top) << c.layout;
    EXPECT_EQ(r.Left, 3);
    EXPECT_EQ(r.Right, 75);
    EXPECT_EQ(r.Bottom, 93);
  }
}

}  // namespace
}  // namespace gs
