// Widgets: resizing, the mouse routing between a widget and its children
// (capture, enter and leave, clicks), enabling, and drawing within the
// widget's rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/GsWidget.h"

namespace gs {
namespace {

// Records what reaches its hooks, as "name:event x,y".
class RecordingWidget : public GsWidget {
 public:
  // The log is held by reference, so the vector must outlive the widget.
  RecordingWidget(std::string name, std::vector<std::string>& log, TColor fill = 0)
      : name_(std::move(name)), log_(log), fill_(fill) {}

 protected:
  void MouseDown(TMouseButton, TShiftState, int x, int y) override { Log("down", x, y); }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override { Log("up", x, y); }
  void MouseMove(TShiftState, int x, int y) override { Log("move", x, y); }
  void MouseEnter() override { log_.push_back(name_ + ":enter"); }
  void MouseLeave() override { log_.push_back(name_ + ":leave"); }
  void Click() override { log_.push_back(name_ + ":click"); }
  // Paint fills exactly the rectangle it is given, which lets the drawing test read where each
  // widget landed.
  void Paint(TBitmap& target, const TRect& rect) override { target.Canvas().FillRect(rect, fill_); }

 private:
  void Log(const char* what, int x, int y) {
    log_.push_back(name_ + ":" + what + " " + std::to_string(x) + "," + std::to_string(y));
  }

  std::string name_;
  std::vector<std::string>& log_;
  TColor fill_;
};

// A 100 x 50 widget at (10, 10) with two children: `a` at (0, 0) and `b` at
// (50, 0), both 20 x 20, in host coordinates.
class GsWidgetTest : public ::testing::Test {
 protected:
  GsWidgetTest() {
    top.SetBounds(10, 10, 100, 50);
    // `a` and `b` are allocated with new and handed to `top` through SetParent. The tests delete a
    // child only after detaching it with SetParent(nullptr).
    a = new RecordingWidget("a", log);
    a->SetBounds(0, 0, 20, 20);
    a->SetParent(&top);
    b = new RecordingWidget("b", log);
    b->SetBounds(50, 0, 20, 20);
    b->SetParent(&top);
  }

  // `log` is declared before `top`, so it is constructed before `top` binds a reference to it and
  // destroyed after `top`.
  std::vector<std::string> log;
  RecordingWidget top{"top", log};
  RecordingWidget* a;
  RecordingWidget* b;
};

TEST_F(GsWidgetTest, OnlyASizeChangeRaisesOnResize) {
  int resizes = 0;
  top.OnResize = GsWidgetNotify([&](GsWidget*) { ++resizes; });
  // Moving the widget, or setting the same size again, does not raise OnResize.
  top.SetBounds(10, 10, 100, 50);
  top.SetLeft(30);
  top.SetBounds(0, 0, 100, 50);
  EXPECT_EQ(resizes, 0);
  top.SetWidth(101);
  top.SetHeight(51);
  // Each of the two single-dimension size changes raises one event.
  EXPECT_EQ(resizes, 2);
}

TEST_F(GsWidgetTest, PressOnAChildKeepsTheMouseUntilRelease) {
  // Route coordinates are in host coordinates. A hook receives them minus the widget's host
  // position, for example 15 - (10 + 0) = 5 for `a`. The press captures `a`.
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  EXPECT_EQ(top.Captured(), a);
  top.RouteMouseMove(ssLeft, 200, 200);  // far outside, button held
  top.RouteMouseUp(TMouseButton::mbLeft, 0, 200, 200);

  // The enter events come only with the first move, after the down. The move at 200, 200 still
  // goes to the captured `a` as 190, 190. The click is logged before the up hook, although the
  // release lands far outside `a`.
  EXPECT_EQ(log, (std::vector<std::string>{"a:down 5,5", "top:enter", "a:enter", "a:move 190,190",
                                           "a:click", "a:up 190,190"}));
  EXPECT_EQ(top.Captured(), nullptr);
}

TEST_F(GsWidgetTest, MovingWithoutTheLeftButtonReleasesTheCapture) {
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  // A shift state without the left button drops the capture, so the move is routed by position.
  // 65, 15 lies over `b`, which `b` receives as 5, 5.
  top.RouteMouseMove(0, 65, 15);  // over b now, no button held
  EXPECT_EQ(top.Captured(), nullptr);
  EXPECT_EQ(log.back(), "b:move 5,5");
}

TEST_F(GsWidgetTest, ClicksFollowPressAndReleaseUnlessNoClick) {
  // 40, 40 is 30, 30 in `top`, below both children, whose bottom edge is at 20.
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 40, 40);  // on no child: the widget itself
  EXPECT_EQ(top.Captured(), &top);
  top.RouteMouseUp(TMouseButton::mbLeft, 0, 40, 40);
  top.RouteMouseUp(TMouseButton::mbLeft, 0, 40, 40);  // a release without a press
  top.RouteMouseDown(TMouseButton::mbRight, ssRight, 40, 40);
  top.RouteMouseUp(TMouseButton::mbRight, 0, 40, 40);
  // Out of the three releases, only the left release that follows a left press clicks.
  EXPECT_EQ(std::count(log.begin(), log.end(), "top:click"), 1);

  log.clear();
  top.SetOptions(woNoClick);
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 40, 40);
  top.RouteMouseUp(TMouseButton::mbLeft, 0, 40, 40);
  EXPECT_EQ(std::count(log.begin(), log.end(), "top:click"), 0);
  // woNoClick suppresses the click, but the release still clears the capture.
  EXPECT_EQ(top.Captured(), nullptr);
}

TEST_F(GsWidgetTest, MovingBetweenChildrenLeavesTheOneLeft) {
  top.RouteMouseMove(0, 15, 15);
  top.RouteMouseMove(0, 65, 15);
  top.RouteMouseMove(0, 40, 40);
  // The enter and leave events pair up: `a` leaves before `b` enters. `top` is entered once and
  // gets a move of its own only when no child lies under the mouse.
  EXPECT_EQ(log, (std::vector<std::string>{"top:enter", "a:enter", "a:move 5,5", "a:leave", "b:enter",
                                           "b:move 5,5", "b:leave", "top:move 30,30"}));
  log.clear();
  top.RouteMouseMove(0, 15, 15);
  // LeaveWidget first makes the child under the mouse leave, then `top`.
  top.LeaveWidget();
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:move 5,5", "a:leave", "top:leave"}));
  EXPECT_FALSE(top.MouseInside());
}

TEST_F(GsWidgetTest, DisabledOrHiddenChildrenGetNoInputAndTheLastAddedIsOnTop) {
  auto* over = new RecordingWidget("over", log);
  over->SetBounds(0, 0, 20, 20);
  over->SetParent(&top);
  // `over` was added last with `a`'s bounds, so it is hit first. Once it is disabled the press
  // reaches `a`. Once `a` is hidden it reaches `top`.
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  top.RouteMouseUp(TMouseButton::mbLeft, 0, 15, 15);
  over->SetEnabled(false);
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  top.RouteMouseUp(TMouseButton::mbLeft, 0, 15, 15);
  a->SetVisible(false);
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  EXPECT_EQ(log, (std::vector<std::string>{"over:down 5,5", "over:click", "over:up 5,5", "a:down 5,5",
                                           "a:click", "a:up 5,5", "top:down 5,5"}));
}

TEST_F(GsWidgetTest, PropagateLetsTheWidgetSeeItsChildrensInputAndEnabling) {
  top.SetOptions(woPropagate);
  std::vector<std::string> events;
  // With woPropagate, `top`'s handlers also see input routed to a child, in that child's
  // coordinates, while `a` keeps the capture.
  top.OnMouseDown = GsWidgetMouseEvent([&](GsWidget*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  });
  top.OnMouseMove = GsWidgetMouseMoveEvent([&](GsWidget*, TShiftState, int, int) { events.push_back("move"); });
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  top.RouteMouseMove(ssLeft, 15, 15);
  EXPECT_EQ(events, (std::vector<std::string>{"down 5,5", "move"}));
  EXPECT_EQ(top.Captured(), a);  // the child keeps the press

  top.SetEnabled(false);
  EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(b->Enabled());
  top.SetOptions(0);
  top.SetEnabled(true);
  // Disabling reached the children while woPropagate was set. With the options cleared, enabling
  // `top` leaves `a` disabled.
  EXPECT_FALSE(a->Enabled());
}

TEST_F(GsWidgetTest, ReparentingMovesOwnershipAndDetachesTheCapture) {
  RecordingWidget other{"other", log};
  top.RouteMouseDown(TMouseButton::mbLeft, ssLeft, 15, 15);
  // Moving the captured child to another parent removes it from `top` and clears `top`'s capture.
  a->SetParent(&other);
  EXPECT_EQ(top.ChildCount(), 1);
  EXPECT_EQ(top.Captured(), nullptr);
  ASSERT_EQ(other.ChildCount(), 1);
  EXPECT_EQ(other.Child(0), a);
}

TEST_F(GsWidgetTest, DrawsEachWidgetInsideItsRectangleAndRestoresTheCanvas) {
  TBitmap image(120, 70);
  top.SetBounds(10, 10, 100, 50);
  auto* topFill = new RecordingWidget("wide", log, 0x0000FF);
  topFill->SetBounds(-5, 30, 200, 40);  // sticks out of the parent on three sides
  topFill->SetParent(&top);
  // `a` is detached before delete and `b` is hidden, so only `top`, which fills with 0, and the
  // wide child paint.
  a->SetParent(nullptr);
  delete a;
  b->SetVisible(false);

  image.Canvas().SetViewportOrigin({2, 3});
  const TRect clip = image.Canvas().ClipRect();
  top.Draw(image);
  EXPECT_EQ(image.Canvas().ViewportOrigin().X, 2);
  EXPECT_EQ(image.Canvas().ViewportOrigin().Y, 3);
  EXPECT_EQ(image.Canvas().ClipRect().Right, clip.Right);

  // `red` reads the third byte of the 4-byte pixel at x, y.
  auto red = [&](int x, int y) { return image.ScanLine(y)[x * 4 + 2]; };
  // The child's fill covers the parent's lower part only, from x 12 to 111.
  EXPECT_EQ(red(12, 50), 0xFF);
  EXPECT_EQ(red(111, 62), 0xFF);
  EXPECT_EQ(red(11, 50), 0);
  EXPECT_EQ(red(112, 50), 0);
  EXPECT_EQ(red(50, 63), 0);
  EXPECT_EQ(red(50, 42), 0);
}

}  // namespace
}  // namespace gs
