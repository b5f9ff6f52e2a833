// Skinned controls: mouse tracking and auto-repeat, enter and leave, capture
// loss, and rendering (background under the control, widget on top, the copy
// to the canvas, drawing into a container's image).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "gui/GsCustomButton.h"
#include "gui/GsImage.h"
#include "platform/WindowsConstants.h"

namespace gs {
namespace {

using platform::MouseButton;

// Counts presses and paints an opaque 4 x 4 square of its colour in its
// top-left corner.
class SquareWidget : public GsWidget {
 public:
  explicit SquareWidget(TColor color) : color_(color) {}
  int presses = 0;
  // The caption as the widget's Text() returned it at its last paint.
  String paintedText;

 protected:
  void MouseDown(TMouseButton, TShiftState, int, int) override { ++presses; }
  // Fills only a 4 x 4 corner, so the rest of the control shows what lies beneath the widget.
  void Paint(TBitmap& target, const TRect& rect) override {
    paintedText = Text();
    target.Canvas().FillRect(TRect{rect.Left, rect.Top, rect.Left + 4, rect.Top + 4}, color_);
  }

 private:
  TColor color_;
};

// Installs a SquareWidget and makes the control's size follow the widget's.
class SquareButton : public GsCustomButton {
 public:
  explicit SquareButton(TComponent* owner, TColor color = 0x0000FF) : GsCustomButton(owner) {
    SetWidget(std::make_unique<SquareWidget>(color));
    FollowWidgetSize();
  }
  SquareWidget& Square() { return static_cast<SquareWidget&>(Widget()); }
  using GsCustomControl::MousePressed;
};

// The pixel at (x, y) of a 32-bit image as 0xRRGGBB.
std::uint32_t Rgb(const TBitmap& image, int x, int y) {
  // Four bytes a pixel, with byte 2 read as red, byte 1 as green and byte 0 as blue.
  const std::uint8_t* p = image.ScanLine(y) + x * 4;
  return (p[2] << 16) | (p[1] << 8) | p[0];
}

class GsCustomControlTest : public FrameworkTest {
 protected:
  // The widget's 20 x 10 bounds give the control its size through FollowWidgetSize.
  SquareButton* AddButton(TWinControl* parent, int left, int top, TColor color = 0x0000FF) {
    auto* button = new SquareButton(form, color);
    button->SetParent(parent);
    button->Widget().SetBounds(0, 0, 20, 10);
    button->SetLeft(left);
    button->SetTop(top);
    return button;
  }

  TForm* form = TForm::Create<TForm>(&application);
};

TEST_F(GsCustomControlTest, FollowsItsWidgetsSize) {
  SquareButton* button = AddButton(form, 5, 6);
  EXPECT_EQ(button->Width(), 20);
  EXPECT_EQ(button->Height(), 10);
  button->Widget().SetWidth(33);
  EXPECT_EQ(button->Width(), 33);
  EXPECT_EQ(button->Left(), 5);
}

// The tracking request asks for hover messages only when repeated. Either way the test expects
// three presses: the press itself and the two hovers while the button is held; the hover after the
// release adds none.
TEST_F(GsCustomControlTest, RepeatedPressesOncePerHoverWhileAButtonIsHeld) {
  for (bool repeated : {false, true}) {
    SquareButton* button = AddButton(form, 0, 0);
    button->SetRepeated(repeated);
    HWnd window = button->Handle();
    // Tracking requests made before this case are counted out.
    const std::size_t trackingsBefore = windows().Trackings().size();

    windows().MoveMouse(window, 3, 3);
    ASSERT_EQ(windows().Trackings().size(), trackingsBefore + 1);
    EXPECT_EQ(windows().Trackings().back().flags, repeated ? (TME_LEAVE | TME_HOVER) : TME_LEAVE);
    EXPECT_EQ(windows().Trackings().back().hoverTime, HOVER_DEFAULT);

    windows().PressMouse(window, MouseButton::Left, 3, 3);
    windows().HoverMouse(window, 3, 3);
    windows().HoverMouse(window, 3, 3);
    windows().ReleaseMouse(window, MouseButton::Left, 3, 3);
    windows().HoverMouse(window, 3, 3);  // nothing held: no press
    EXPECT_EQ(button->Square().presses, 3) << repeated;
    delete button;
  }
}

// The moves at x 3 and 4 raise one enter, as the mouse stays inside; after the press the moves at
// 5 and 6 each raise one more, giving three in all.
TEST_F(GsCustomControlTest, EnterIsRaisedOnEntryAndOnEveryMoveWhilePressed) {
  SquareButton* button = AddButton(form, 0, 0);
  HWnd window = button->Handle();
  std::vector<std::string> events;
  button->OnMouseEnter = TNotifyEvent([&](TObject*) { events.push_back("enter"); });
  button->OnMouseLeave = TNotifyEvent([&](TObject*) { events.push_back("leave"); });

  windows().MoveMouse(window, 3, 3);
  windows().MoveMouse(window, 4, 3);
  windows().PressMouse(window, MouseButton::Left, 4, 3);
  windows().MoveMouse(window, 5, 3);
  windows().MoveMouse(window, 6, 3);
  windows().MoveMouse(window, 60, 3);  // outside, still captured: nothing raised
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter", "enter"}));
  // The widget still counts the mouse inside after the captured move out.
  EXPECT_TRUE(button->Widget().MouseInside());

  windows().LeaveMouse(window);
  EXPECT_EQ(events.back(), "leave");
  EXPECT_FALSE(button->Widget().MouseInside());

  EXPECT_TRUE(button->MousePressed());
  // Losing the capture to the form ends the press.
  windows().SetCapture(form->Handle());
  EXPECT_FALSE(button->MousePressed());
}

TEST_F(GsCustomControlTest, DisablingReachesTheWidget) {
  SquareButton* button = AddButton(form, 0, 0);
  button->SetEnabled(false);
  EXPECT_FALSE(button->Widget().Enabled());
  windows().PressMouse(button->Handle(), MouseButton::Left, 3, 3);
  // The disabled control passes no press on to the widget.
  EXPECT_EQ(button->Square().presses, 0);
}

TEST_F(GsCustomControlTest, PaintShowsTheBackgroundUnderTheControlWithTheWidgetOnTop) {
  TBitmap background(100, 100);
  // Row y gets colour y, which Rgb reads back in the red byte, so a pixel's value names its row:
  // row 30 is 0x1E0000, row 39 is 0x270000.
  for (int y = 0; y < 100; ++y) background.Canvas().FillRect(TRect{0, y, 100, y + 1}, static_cast<TColor>(y));
  SquareButton* button = AddButton(form, 10, 30);
  button->SetInputBkgnd(&background);
  button->SetCaption(u"OK");
  int painted = 0;
  button->OnPainted = TNotifyEvent([&](TObject*) { ++painted; });
  form->Show();
  windows().RunPendingPaints();
  // The first paint is not counted; only the one caused by Invalidate is.
  painted = 0;
  button->Invalidate();
  windows().RunPendingPaints();

  EXPECT_EQ(painted, 1);
  EXPECT_EQ(button->Square().paintedText, u"OK");
  TBitmap& surface = button->Canvas().Surface();
  EXPECT_EQ(Rgb(surface, 0, 0), 0xFF0000u);   // the widget's square
  EXPECT_EQ(Rgb(surface, 10, 0), 0x1E0000u);  // background row 30 (the control's top)
  EXPECT_EQ(Rgb(surface, 10, 9), 0x270000u);  // row 39
}

// The child at (2, 12) with ParentBackground shows the panel's rendering: child pixel (10, 5)
// falls on background row 17, so its value is 0x11 in the red byte.
TEST_F(GsCustomControlTest, ParentBackgroundComesFromASkinnedParent) {
  TBitmap background(100, 100);
  for (int y = 0; y < 100; ++y) background.Canvas().FillRect(TRect{0, y, 100, y + 1}, static_cast<TColor>(y));
  SquareButton* panel = AddButton(form, 0, 0, 0x00FF00);
  panel->Widget().SetBounds(0, 0, 50, 40);
  panel->SetInputBkgnd(&background);
  SquareButton* child = AddButton(panel, 2, 12);
  child->SetParentBackground(true);

  TBitmap image;
  child->PaintToBitmap(image);
  EXPECT_EQ(image.Width(), 20);
  EXPECT_EQ(Rgb(image, 0, 0), 0xFF0000u);   // its own square
  EXPECT_EQ(Rgb(image, 10, 5), 0x110000u);  // the panel's rendering at (12, 17)
}

// The first flag includes children and the second draws even a hidden control, as the asserts
// show. The panel's square lands at (10, 10), the child at panel (30, 20) at (40, 30); the hidden
// child would be at (10, 40) and leaves black; the picture at (40, 2) covers x 50-52 from y 12.
TEST_F(GsCustomControlTest, PaintToParentDrawsVisibleChildrenAtTheirPlaces) {
  SquareButton* panel = AddButton(form, 10, 10, 0x00FF00);
  panel->Widget().SetBounds(0, 0, 50, 40);
  AddButton(panel, 30, 20, 0x0000FF);
  SquareButton* hidden = AddButton(panel, 0, 30, 0xFF0000);
  hidden->SetVisible(false);
  auto* picture = new GsImage(form);  // an opaque white 3 x 3 picture at (40, 2)
  TBitmap white(3, 3);
  white.Canvas().FillRect(TRect{0, 0, 3, 3}, clWhite);
  picture->SetPicture(white);
  picture->SetBounds(40, 2, 3, 3);
  picture->SetParent(panel);

  TBitmap image(100, 100);
  panel->PaintToParent(image, true, false);
  EXPECT_EQ(Rgb(image, 10, 10), 0x00FF00u);
  EXPECT_EQ(Rgb(image, 40, 30), 0xFF0000u);
  EXPECT_EQ(Rgb(image, 10, 40), 0x000000u);
  EXPECT_EQ(Rgb(image, 52, 14), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 53, 14), 0x000000u);
  // The viewport origin and clip rect are left as they were before the call.
  EXPECT_EQ(image.Canvas().ViewportOrigin().X, 0);
  EXPECT_EQ(image.Canvas().ClipRect().Right, 100);

  // Once hidden, the panel is drawn only with the second flag, and then without its visible child,
  // as the first flag is off.
  panel->SetVisible(false);
  TBitmap forced(100, 100);
  panel->PaintToParent(forced, false, false);
  EXPECT_EQ(Rgb(forced, 10, 10), 0x000000u);
  panel->PaintToParent(forced, false, true);
  EXPECT_EQ(Rgb(forced, 10, 10), 0x00FF00u);
  EXPECT_EQ(Rgb(forced, 40, 30), 0x000000u);  // no children asked for
}

}  // namespace
}  // namespace gs
