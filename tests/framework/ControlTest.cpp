/*
 * Drives controls through the headless window system and checks what reaches them. Child order,
 * parenting, mouse routing, capture, painting, fonts, hints, cursors, label sizing and user moves
 * are each covered. ControlTest shows a 400 x 300 form at 100,50 before each test. Its logDown and
 * logClick handlers record events as strings, so one vector comparison checks both the order and
 * the coordinates. Probe, FixedLabel and Painter override hooks to record what the framework
 * calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/CustomControl.h"
#include "framework/CustomLabel.h"
#include "framework/Form.h"
#include "framework/FrameworkFixture.h"
#include "platform/WindowsConstants.h"

namespace {

using platform::MouseButton;

// A windowed control that logs what reaches its hooks.
class Probe : public TCustomControl {
 public:
  explicit Probe(TComponent* owner) : TCustomControl(owner) {}
  std::vector<std::string> log;
  bool eraseItself = false;

 protected:
  void Paint() override { log.push_back("paint"); }
  // Its return value is what Deliver reports for an erase event in the invalidation test.
  bool EraseBackground() override { return eraseItself; }
  void CaptureChanged() override { log.push_back("capture changed"); }
  void MouseHover(TShiftState shift, int x, int y) override {
    log.push_back("hover " + std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseLeave() override { log.push_back("leave"); }
};

// A label whose caption is 7 pixels a character and 13 high.
class FixedLabel : public TCustomLabel {
 public:
  explicit FixedLabel(TComponent* owner) : TCustomLabel(owner) {}

 protected:
  // Worked example: "Hello world" is 11 characters, so 77 pixels. In a 40-pixel width with
  // wrapping on, 77 > 40, so the width stays 40 and the height is 13 * ((77 + 39) / 40) = 13 * 2 =
  // 26. A width of 0 or less never wraps, which avoids dividing by zero.
  void MeasureCaption(int width, int& measuredWidth, int& measuredHeight) override {
    int textWidth = static_cast<int>(Caption().size()) * 7;
    bool wraps = WordWrap() && width > 0 && textWidth > width;
    measuredWidth = wraps ? width : textWidth;
    measuredHeight = wraps ? 13 * ((textWidth + width - 1) / width) : 13;
  }
};

// Draws a red pixel in its corner and notes what it found on its canvas.
template <typename Base>
class Painter : public Base {
 public:
  explicit Painter(TComponent* owner) : Base(owner) {}
  int paints = 0;
  int width = 0, height = 0;
  std::uint8_t cornerAlphaBefore = 0;
  String fontName;

 protected:
  // The fields are read before the fill, so a second paint can show whether the canvas still held
  // the first paint's pixel.
  void Paint() override {
    ++paints;
    TCanvas& canvas = this->Canvas();
    width = canvas.Surface().Width();
    height = canvas.Surface().Height();
    // Byte 3 of the first pixel in the top row.
    cornerAlphaBefore = canvas.Surface().ScanLine(0)[3];
    fontName = canvas.Font().Name();
    canvas.FillRect(TRect{0, 0, 1, 1}, 0x0000FF);
  }
};

class ControlTest : public FrameworkTest {
 protected:
  // The pending paints are run here so that every test starts with no paint queued for the form.
  ControlTest() {
    form->SetBounds(100, 50, 400, 300);
    form->Show();
    windows().RunPendingPaints();
  }

  TGraphicControl* AddGraphic(int left, int top, int width, int height) {
    auto* control = new TGraphicControl(form);
    control->SetBounds(left, top, width, height);
    control->SetParent(form);
    return control;
  }

  // Default member initializers run before the constructor body, so the form already exists when
  // the constructor sizes and shows it. The application belongs to the base class and is built
  // earlier still.
  TForm* form = TForm::Create<TForm>(&application);
  std::vector<std::string> events;
  // Formats as "down <button as int> <shift> x,y", with x and y in the receiving control's
  // coordinates.
  TMouseEvent logDown{[this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
    events.push_back("down " + std::to_string(int(button)) + " " + std::to_string(shift) + " " + std::to_string(x) +
                     "," + std::to_string(y));
  }};
  TNotifyEvent logClick{[this](TObject*) { events.push_back("click"); }};
};

TEST_F(ControlTest, ChildrenKeepTheirOrderAndLeaveTheirParent) {
  TGraphicControl* a = AddGraphic(0, 0, 10, 10);
  TGraphicControl* b = AddGraphic(0, 0, 10, 10);
  ASSERT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(form->Controls(0), a);
  EXPECT_EQ(form->Controls(1), b);

  // Clearing the parent removes the control from the form's list but does not free it, hence the
  // later delete.
  a->SetParent(nullptr);
  ASSERT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(form->Controls(0), b);
  delete b;
  EXPECT_EQ(form->ControlCount(), 0);
  delete a;
}

TEST_F(ControlTest, WindowedChildGetsAChildWindowOfItsParentAndLosesItWithTheParent) {
  auto* panel = new TWinControl(form);
  panel->SetBounds(10, 20, 30, 40);
  panel->SetParent(form);
  auto* inner = new Probe(form);
  inner->SetParent(panel);
  ASSERT_TRUE(inner->HandleAllocated());
  const headless::Window* window = windows().Find(inner->Handle());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->params.parent, panel->Handle());
  EXPECT_TRUE(window->params.style & WS_CHILD);
  platform::Rect screen;
  windows().GetWindowRect(panel->Handle(), screen);
  // Worked example: the form's corner 100,50 plus the panel's 10,20 gives 110,70; adding the 30 x
  // 40 size gives 140,110.
  EXPECT_EQ(screen, (platform::Rect{110, 70, 140, 110}));

  HWnd innerWindow = inner->Handle();
  // Freeing the panel destroys its window and the windows of its children, but inner is owned by
  // the form, so the object survives with no handle and no parent.
  delete panel;
  EXPECT_FALSE(windows().Exists(innerWindow));
  EXPECT_FALSE(inner->HandleAllocated());
  EXPECT_EQ(inner->Parent(), nullptr);
}

TEST_F(ControlTest, PressAndReleaseOnAGraphicChildClickItInItsOwnCoordinates) {
  TGraphicControl* child = AddGraphic(40, 30, 50, 20);
  child->OnMouseDown = logDown;
  child->OnClick = logClick;
  windows().PressMouse(form->Handle(), MouseButton::Left, 45, 38);
  windows().ReleaseMouse(form->Handle(), MouseButton::Left, 60, 40);
  // 45,38 minus the child's corner 40,30 gives 5,8. The release at 60,40 still lies inside the
  // child's 40..90 by 30..50 area, so it counts as a click.
  EXPECT_EQ(events, (std::vector<std::string>{"down 0 8 5,8", "click"}));
}

TEST_F(ControlTest, ChildKeepsTheMouseWhileTheButtonIsHeldAndNoClickOutside) {
  TGraphicControl* child = AddGraphic(40, 30, 50, 20);
  child->OnClick = logClick;
  child->OnMouseMove = TMouseMoveEvent([this](TObject*, TShiftState, int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  });
  windows().PressMouse(form->Handle(), MouseButton::Left, 45, 38);
  // Pressing over a window-less child captures the form's window, which keeps routing moves to the
  // child.
  EXPECT_EQ(windows().Capture(), form->Handle());
  windows().MoveMouse(form->Handle(), 200, 200);
  windows().ReleaseMouse(form->Handle(), MouseButton::Left, 200, 200);
  // 200,200 minus the corner 40,30 gives 160,170. Releasing outside the child yields no click and
  // frees the capture.
  EXPECT_EQ(events, (std::vector<std::string>{"move 160,170"}));
  EXPECT_EQ(windows().Capture(), HWnd::Null);

  // Afterwards the form has the mouse again.
  windows().MoveMouse(form->Handle(), 200, 200);
  // Once the capture is gone, the child no longer gets moves that lie outside it.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(ControlTest, OnlyTheLeftButtonClicksAndDisabledOrHiddenChildrenGetNothing) {
  TGraphicControl* child = AddGraphic(0, 0, 50, 50);
  child->OnClick = logClick;
  child->OnMouseDown = logDown;
  windows().PressMouse(form->Handle(), MouseButton::Right, 5, 5);
  windows().ReleaseMouse(form->Handle(), MouseButton::Right, 5, 5);
  // The right button still raises OnMouseDown, with button value 1, but never OnClick.
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 16 5,5"}));

  events.clear();
  child->SetEnabled(false);
  windows().ClickMouse(form->Handle(), 5, 5);
  child->SetEnabled(true);
  child->Hide();
  windows().ClickMouse(form->Handle(), 5, 5);
  EXPECT_TRUE(events.empty());
}

TEST_F(ControlTest, TopmostChildUnderTheMouseGetsIt) {
  TGraphicControl* below = AddGraphic(0, 0, 50, 50);
  TGraphicControl* above = AddGraphic(20, 20, 50, 50);
  below->OnClick = TNotifyEvent([this](TObject*) { events.push_back("below"); });
  above->OnClick = TNotifyEvent([this](TObject*) { events.push_back("above"); });
  // 30,30 lies inside both controls, and the one added later gets it; 10,10 lies only inside
  // below.
  windows().ClickMouse(form->Handle(), 30, 30);
  windows().ClickMouse(form->Handle(), 10, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"above", "below"}));
}

TEST_F(ControlTest, WindowedControlGetsHoverLeaveCaptureLossAndTracksTheMouse) {
  auto* probe = new Probe(form);
  probe->SetBounds(0, 0, 50, 50);
  probe->SetParent(form);
  windows().PressMouse(probe->Handle(), MouseButton::Left, 3, 4);
  windows().HoverMouse(probe->Handle(), 3, 4);
  windows().LeaveMouse(probe->Handle());
  windows().SetCapture(form->Handle());
  // The capture moves to the form's window, so the probe hears that it lost the capture.
  EXPECT_EQ(probe->log, (std::vector<std::string>{"hover 8 3,4", "leave", "capture changed"}));

  probe->TrackMouse(true);
  probe->TrackMouse(false);
  ASSERT_EQ(windows().Trackings().size(), 2u);
  // TrackMouse(true) asks for both leave and hover with the default hover time; TrackMouse(false)
  // asks only for leave.
  EXPECT_EQ(windows().Trackings()[0].flags, TME_LEAVE | TME_HOVER);
  EXPECT_EQ(windows().Trackings()[0].hoverTime, HOVER_DEFAULT);
  EXPECT_EQ(windows().Trackings()[1].flags, TME_LEAVE);
}

TEST_F(ControlTest, InvalidatedControlIsPaintedOnceAndErasingIsItsChoice) {
  auto* probe = new Probe(form);
  probe->SetBounds(0, 0, 50, 50);
  probe->SetParent(form);
  windows().RunPendingPaints();
  probe->log.clear();

  probe->Invalidate();
  probe->Invalidate();
  // Two invalidations before a paint run merge into one paint, and the second run finds nothing
  // left to paint.
  windows().RunPendingPaints();
  windows().RunPendingPaints();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"paint"}));

  platform::WindowEvent erase;
  erase.kind = platform::WindowEventKind::EraseBackground;
  // Deliver reports the value that EraseBackground returned.
  EXPECT_FALSE(windows().Deliver(probe->Handle(), erase));
  probe->eraseItself = true;
  EXPECT_TRUE(windows().Deliver(probe->Handle(), erase));
}

TEST_F(ControlTest, HiddenControlIsNotPainted) {
  auto* probe = new Probe(form);
  probe->SetParent(form);
  probe->Hide();
  // A hidden control gets no paint; showing it queues one.
  windows().RunPendingPaints();
  EXPECT_TRUE(probe->log.empty());
  probe->Show();
  windows().RunPendingPaints();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"paint"}));
}

TEST_F(ControlTest, ControlsPaintOnAFreshPictureOfTheirSizeWithTheirFont) {
  auto* windowed = new Painter<TCustomControl>(form);
  windowed->SetBounds(10, 10, 30, 20);
  windowed->Font().SetName(u"Verdana");
  windowed->SetParent(form);
  auto* graphic = new Painter<TGraphicControl>(form);
  graphic->SetBounds(50, 10, 7, 5);
  graphic->SetParent(form);
  auto* hidden = new Painter<TGraphicControl>(form);
  hidden->SetParent(form);
  hidden->Hide();
  windows().RunPendingPaints();
  windowed->Invalidate();
  windows().RunPendingPaints();

  // One paint when first shown and one after the Invalidate.
  EXPECT_EQ(windowed->paints, 2);
  EXPECT_EQ(windowed->width, 30);
  EXPECT_EQ(windowed->height, 20);
  EXPECT_EQ(windowed->fontName, u"Verdana");
  // The red pixel of the first paint is gone when the second starts.
  EXPECT_EQ(windowed->cornerAlphaBefore, 0);
  EXPECT_EQ(windowed->Canvas().Surface().ScanLine(0)[2], 255);
  // Window-less children paint with their parent's window.
  EXPECT_GE(graphic->paints, 1);
  EXPECT_EQ(graphic->width, 7);
  // The graphic control never set a font, so it reports the default name.
  EXPECT_EQ(graphic->fontName, u"Tahoma");
  EXPECT_EQ(hidden->paints, 0);
}

TEST_F(ControlTest, ChildFollowsItsParentsFontUntilItGetsItsOwn) {
  TGraphicControl* child = AddGraphic(0, 0, 10, 10);
  form->Font().SetName(u"Verdana");
  EXPECT_EQ(child->Font().Name(), u"Verdana");
  EXPECT_TRUE(child->ParentFont());

  // Changing any part of its own font turns ParentFont off, so later changes to the form's font no
  // longer reach the child.
  child->Font().SetHeight(20);
  EXPECT_FALSE(child->ParentFont());
  form->Font().SetName(u"Arial");
  EXPECT_EQ(child->Font().Name(), u"Verdana");

  // Turning ParentFont back on copies the whole of the parent's font, height included.
  child->SetParentFont(true);
  EXPECT_EQ(child->Font().Name(), u"Arial");
  EXPECT_EQ(child->Font().Height(), form->Font().Height());
}

TEST_F(ControlTest, HintBecomesATooltipOverTheControlWhileShowHintIsOn) {
  TGraphicControl* child = AddGraphic(10, 20, 30, 40);
  // The tooltip is looked up by the control's address, which serves as its id.
  auto id = reinterpret_cast<std::uintptr_t>(child);
  child->SetHint(u"Next");
  EXPECT_EQ(windows().FindToolTip(form->Handle(), id), nullptr);

  child->SetShowHint(true);
  const headless::ToolTip* tip = windows().FindToolTip(form->Handle(), id);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text, u"Next");
  // The area is the child's bounds in the form's coordinates: 10,20 to 10+30,20+40.
  EXPECT_EQ(tip->area, (platform::Rect{10, 20, 40, 60}));

  child->SetLeft(50);
  // Moving the control moves its tooltip area with it.
  EXPECT_EQ(windows().FindToolTip(form->Handle(), id)->area, (platform::Rect{50, 20, 80, 60}));
  delete child;
  EXPECT_EQ(windows().FindToolTip(form->Handle(), id), nullptr);
}

TEST_F(ControlTest, HandCursorOverALinkOnly) {
  TGraphicControl* link = AddGraphic(10, 10, 20, 20);
  link->SetCursor(TCursor::crHandPoint);
  platform::WindowEvent event;
  event.kind = platform::WindowEventKind::SetCursor;
  event.position = {15, 15};
  // 15,15 lies inside the link's 10..30 square, so the event is handled and the hand cursor is
  // set. At 100,100 nothing claims the event.
  EXPECT_TRUE(windows().Deliver(form->Handle(), event));
  EXPECT_EQ(windows().Cursor(), IDC_HAND);

  event.position = {100, 100};
  EXPECT_FALSE(windows().Deliver(form->Handle(), event));
}

TEST_F(ControlTest, AutoSizedLabelFollowsItsCaptionAndWrapsWithinItsWidth) {
  auto* label = new FixedLabel(form);
  label->SetParent(form);
  label->SetCaption(u"Hello");
  // "Hello" is 5 * 7 = 35 pixels wide.
  EXPECT_EQ(label->Width(), 35);
  EXPECT_EQ(label->Height(), 13);

  label->SetAutoSize(false);
  label->SetCaption(u"Hello world");
  // With AutoSize off, the wider caption leaves the width at its earlier 35.
  EXPECT_EQ(label->Width(), 35);

  label->SetWidth(40);
  label->SetWordWrap(true);
  label->SetAutoSize(true);
  // Turning AutoSize back on measures within the current width of 40 and wraps onto two lines.
  EXPECT_EQ(label->Width(), 40);
  EXPECT_EQ(label->Height(), 26);
}

TEST_F(ControlTest, FormMovedByTheUserKnowsWhereItIs) {
  windows().MoveWindowByUser(form->Handle(), 300, 200);
  EXPECT_EQ(form->Left(), 300);
  EXPECT_EQ(form->Top(), 200);
  // A move made by the user updates Left and Top but leaves the size alone.
  EXPECT_EQ(form->Width(), 400);
}

}  // namespace
