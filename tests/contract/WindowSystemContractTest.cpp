// The window system behaviour the framework relies on, run against the
// headless windows natively and against real windows under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "contract/WindowSystemContract.h"
#include "platform/WindowsConstants.h"

namespace {

using platform::Rect;
using platform::WindowEvent;
using platform::WindowEventKind;

// Keeps every event in arrival order. Returning true for Close reports the close as handled, and
// the PostedClose test shows that such a window is not destroyed.
class Recorder final : public platform::WindowListener {
 public:
  bool HandleWindowEvent(const WindowEvent& event) override {
    events.push_back(event);
    // Only a Close event can be reported as handled, and only when keepOnClose is set; every other
    // kind returns false.
    return event.kind == WindowEventKind::Close && keepOnClose;
  }
  int Count(WindowEventKind kind) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [kind](const WindowEvent& e) { return e.kind == kind; }));
  }
  // Searches from the back for the most recent event of the kind. The pointer aims into events and
  // becomes invalid once another event is pushed.
  const WindowEvent* Last(WindowEventKind kind) const {
    auto found = std::find_if(events.rbegin(), events.rend(), [kind](const WindowEvent& e) { return e.kind == kind; });
    return found == events.rend() ? nullptr : &*found;
  }

  std::vector<WindowEvent> events;
  bool keepOnClose = false;
};

// Every window made through Make is destroyed at teardown. A test that destroys windows itself
// must first take them out of made.
class WindowSystemContract : public ::testing::Test {
 protected:
  // Reverse creation order destroys children, which are made after their parents, before the
  // parents. The destructor body runs while target is still alive.
  ~WindowSystemContract() override {
    for (auto it = made.rbegin(); it != made.rend(); ++it) windows.DestroyWindow(*it);
  }

  // By default this makes an unowned, hidden popup. EXPECT rather than ASSERT lets the test go on,
  // and even a null handle is recorded in made.
  HWnd Make(Recorder& recorder, Rect bounds, std::uint32_t style = WS_POPUP, HWnd parent = HWnd::Null,
            std::uint32_t exStyle = 0) {
    platform::WindowParams params;
    params.style = style;
    params.exStyle = exStyle;
    params.bounds = bounds;
    params.parent = parent;
    HWnd window = windows.MakeWindow(params, recorder);
    EXPECT_NE(window, HWnd::Null);
    made.push_back(window);
    return window;
  }

  // Turns the message loop until `done` holds; a watchdog timer keeps the
  // loop from waiting for ever when nothing else comes.
  bool PumpUntil(const std::function<bool()>& done) {
    // Each call makes a new 1x1 watchdog window, which is destroyed only at teardown through made.
    // Its timer 99 fires every 20 ms, so PumpMessage always has something to return.
    HWnd watchdog = Make(watchdogEvents, {0, 0, 1, 1});
    windows.SetTimer(watchdog, 99, 20);
    for (int turn = 0; turn < 500 && !done(); ++turn) {
      // PumpMessage returning false means a quit ended the loop. This return leaves the watchdog
      // timer running.
      if (!windows.PumpMessage()) return false;
    }
    windows.KillTimer(watchdog, 99);
    // Checked again so that a condition met on the last turn still counts; after 500 turns without
    // it, the result is false.
    return done();
  }

  // Members initialise in declaration order, so target must come before the windows reference that
  // it supplies.
  std::unique_ptr<WindowSystemContractTarget> target = MakeWindowSystemContractTarget();
  platform::WindowSystem& windows = target->windows();
  std::vector<HWnd> made;
  Recorder watchdogEvents;
};

TEST_F(WindowSystemContract, TopLevelAndChildWindowsReportTheirScreenRectangles) {
  Recorder parentEvents, childEvents;
  HWnd parent = Make(parentEvents, {100, 50, 400, 300});
  // Child bounds are relative to the parent. The screen rectangle adds the parent's origin:
  // 100+10=110, 50+20=70, 100+40=140, 50+60=110.
  HWnd child = Make(childEvents, {10, 20, 40, 60}, WS_CHILD | WS_VISIBLE, parent);
  Rect rect;
  ASSERT_TRUE(windows.GetWindowRect(parent, rect));
  EXPECT_EQ(rect, (Rect{100, 50, 400, 300}));
  ASSERT_TRUE(windows.GetWindowRect(child, rect));
  EXPECT_EQ(rect, (Rect{110, 70, 140, 110}));
}

TEST_F(WindowSystemContract, StylesReadBackAndChangeAndShowingSetsTheVisibleBit) {
  Recorder events;
  HWnd window = Make(events, {0, 0, 50, 50}, WS_POPUP, HWnd::Null, WS_EX_APPWINDOW);
  auto exStyle = static_cast<std::uint32_t>(windows.WindowLong(window, GWL_EXSTYLE));
  EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
  // ChangeWindowLong returns the previous value, so it must equal the style read just before.
  EXPECT_EQ(static_cast<std::uint32_t>(
                windows.ChangeWindowLong(window, GWL_EXSTYLE, static_cast<std::int32_t>(exStyle | WS_EX_LAYERED))),
            exStyle);
  EXPECT_EQ(static_cast<std::uint32_t>(windows.WindowLong(window, GWL_EXSTYLE)), exStyle | WS_EX_LAYERED);

  EXPECT_FALSE(windows.WindowLong(window, GWL_STYLE) & WS_VISIBLE);
  // ShowWindow returns whether the window was visible before: false on the first show, and true
  // when hiding the window that was just shown.
  EXPECT_FALSE(windows.ShowWindow(window, SW_SHOWNA));
  EXPECT_TRUE(windows.WindowLong(window, GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(windows.ShowWindow(window, SW_HIDE));

  // With no move and no size, only the z-order changes, and HWND_TOPMOST must show up as
  // WS_EX_TOPMOST.
  windows.SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(windows.WindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowSystemContract, MovedWindowReportsItsNewBounds) {
  Recorder events;
  HWnd window = Make(events, {0, 0, 50, 50});
  // SetWindowPos takes x, y, width and height, while the Moved event and GetWindowRect report
  // edges: 200+60=260 and 100+40=140. The event is read without pumping, so it must arrive during
  // the call.
  windows.SetWindowPos(window, HWnd::Null, 200, 100, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  const WindowEvent* moved = events.Last(WindowEventKind::Moved);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->bounds, (Rect{200, 100, 260, 140}));
  Rect rect;
  windows.GetWindowRect(window, rect);
  EXPECT_EQ(rect, (Rect{200, 100, 260, 140}));
}

TEST_F(WindowSystemContract, WindowLosingTheCaptureHearsIt) {
  Recorder aEvents, bEvents;
  HWnd a = Make(aEvents, {0, 0, 50, 50});
  HWnd b = Make(bEvents, {60, 0, 110, 50});
  windows.SetCapture(a);
  EXPECT_EQ(windows.GetCapture(), a);
  // SetCapture returns the previous holder, and that holder hears exactly one CaptureChanged.
  EXPECT_EQ(windows.SetCapture(b), a);
  EXPECT_EQ(aEvents.Count(WindowEventKind::CaptureChanged), 1);
  // Releasing notifies b, the window that held the capture.
  EXPECT_TRUE(windows.ReleaseCapture());
  EXPECT_EQ(bEvents.Count(WindowEventKind::CaptureChanged), 1);
  EXPECT_EQ(windows.GetCapture(), HWnd::Null);
}

TEST_F(WindowSystemContract, ShownWindowTakesTheFocusAndHandsItOverWhenHidden) {
  Recorder ownerEvents, dialogEvents, childEvents;
  HWnd owner = Make(ownerEvents, {0, 0, 100, 100});
  windows.ShowWindow(owner, SW_SHOW);
  // Focus arrives through the message loop, hence the pumping.
  ASSERT_TRUE(PumpUntil([&] { return windows.GetFocus() == owner; }));
  // A popup given a parent is owned by it rather than being a child, and that owner is where the
  // focus returns later.
  HWnd dialog = Make(dialogEvents, {10, 10, 60, 60}, WS_POPUP, owner);
  HWnd child = Make(childEvents, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, dialog);
  windows.ShowWindow(dialog, SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return windows.GetFocus() == dialog; }));
  EXPECT_GE(ownerEvents.Count(WindowEventKind::FocusExit), 1);

  // SetFocus returns the window that had the focus.
  EXPECT_EQ(windows.SetFocus(child), dialog);
  EXPECT_EQ(windows.GetFocus(), child);
  EXPECT_GE(childEvents.Count(WindowEventKind::FocusEnter), 1);
  EXPECT_GE(dialogEvents.Count(WindowEventKind::FocusExit), 1);

  windows.ShowWindow(dialog, SW_HIDE);
  // Hiding the focused dialog must hand the focus back to its owner.
  EXPECT_TRUE(PumpUntil([&] { return windows.GetFocus() == owner; }));
}

TEST_F(WindowSystemContract, DestroyedWindowTakesItsChildrenAndItsListenerHearsNothing) {
  Recorder parentEvents, childEvents;
  HWnd parent = Make(parentEvents, {0, 0, 100, 100});
  HWnd child = Make(childEvents, {0, 0, 10, 10}, WS_CHILD, parent);
  windows.ShowWindow(parent, SW_SHOWNA);
  windows.SetCapture(parent);
  // A snapshot of the parent's event count; destruction must add nothing to it, not even for the
  // capture it loses.
  size_t heard = parentEvents.events.size();
  EXPECT_TRUE(windows.DestroyWindow(parent));
  // Both windows are gone, because the child goes with its parent, so the fixture must not destroy
  // them again.
  made.clear();
  Rect rect;
  EXPECT_FALSE(windows.GetWindowRect(parent, rect));
  EXPECT_FALSE(windows.GetWindowRect(child, rect));
  EXPECT_EQ(parentEvents.events.size(), heard);
  EXPECT_EQ(windows.GetCapture(), HWnd::Null);
}

TEST_F(WindowSystemContract, PostedCloseDestroysTheWindowUnlessHandled) {
  Recorder kept, closed;
  // kept reports Close as handled, so its window survives. closed does not, so its window is
  // destroyed.
  kept.keepOnClose = true;
  HWnd keptWindow = Make(kept, {0, 0, 10, 10});
  HWnd closedWindow = Make(closed, {0, 0, 10, 10});
  EXPECT_TRUE(windows.PostWindowMessage(keptWindow, WM_CLOSE, 0, 0));
  EXPECT_TRUE(windows.PostWindowMessage(closedWindow, WM_CLOSE, 0, 0));
  EXPECT_TRUE(PumpUntil([&] { return kept.Count(WindowEventKind::Close) && closed.Count(WindowEventKind::Close); }));
  Rect rect;
  EXPECT_TRUE(windows.GetWindowRect(keptWindow, rect));
  EXPECT_FALSE(windows.GetWindowRect(closedWindow, rect));
  // Only the destroyed window leaves made; the kept one is still destroyed at teardown.
  std::erase(made, closedWindow);
}

TEST_F(WindowSystemContract, TimerTicksWithItsIdUntilKilled) {
  Recorder events;
  HWnd window = Make(events, {0, 0, 10, 10});
  // SetTimer returns the id it was given.
  EXPECT_EQ(windows.SetTimer(window, 7, 10), 7u);
  EXPECT_TRUE(PumpUntil([&] { return events.Count(WindowEventKind::Timer) >= 2; }));
  EXPECT_EQ(events.Last(WindowEventKind::Timer)->timerId, 7u);
  EXPECT_TRUE(windows.KillTimer(window, 7));
  // A second kill fails because the timer is already gone.
  EXPECT_FALSE(windows.KillTimer(window, 7));
}

TEST_F(WindowSystemContract, InvalidatedShownWindowIsPainted) {
  Recorder events;
  HWnd window = Make(events, {0, 0, 50, 50});
  // Showing the window brings the first paint. A null rectangle then invalidates the whole window
  // for a second one.
  windows.ShowWindow(window, SW_SHOWNA);
  EXPECT_TRUE(PumpUntil([&] { return events.Count(WindowEventKind::Paint) >= 1; }));
  int painted = events.Count(WindowEventKind::Paint);
  windows.InvalidateRect(window, nullptr, false);
  EXPECT_TRUE(PumpUntil([&] { return events.Count(WindowEventKind::Paint) > painted; }));
}

TEST_F(WindowSystemContract, QuitEndsTheLoopAfterThePostedMessages) {
  Recorder events;
  events.keepOnClose = true;
  HWnd window = Make(events, {0, 0, 10, 10});
  windows.PostWindowMessage(window, WM_CLOSE, 0, 0);
  // The quit is posted after the close, and the loop must still deliver the close before
  // PumpMessage returns false.
  windows.PostQuitMessage(0);
  int turns = 0;
  while (windows.PumpMessage() && turns < 100) ++turns;
  // Fewer than 100 turns means the quit, not the cap, ended the loop.
  EXPECT_LT(turns, 100);
  EXPECT_EQ(events.Count(WindowEventKind::Close), 1);
}

}  // namespace
