/*
 * Drives TTimer through the fixture's simulated clock and message loop. The fixture's timer counts
 * its ticks through one shared handler, and that handler also checks the sender. The tests cover
 * when ticks fire, stop and resume, how the handler can end the loop itself, and how an exception
 * thrown by the handler is reported.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/FrameworkFixture.h"
#include "framework/Timer.h"

namespace {

class TimerTest : public FrameworkTest {
 protected:
  // Created with the fixture's application as its constructor argument; the count handler checks
  // that each tick comes from this timer.
  TTimer* timer = new TTimer(&application);
  int ticks = 0;
  TNotifyEvent count{[this](TObject* sender) {
    EXPECT_EQ(sender, timer);
    ++ticks;
  }};
};

TEST_F(TimerTest, TicksEveryIntervalWhileEnabled) {
  timer->SetInterval(10);
  timer->SetOnTimer(count);
  // At an interval of 10, 35 units of time give ticks at 10, 20 and 30, and the remaining 5 bring
  // no tick.
  windows().AdvanceTime(35);
  EXPECT_EQ(ticks, 3);

  timer->SetEnabled(false);
  windows().AdvanceTime(100);
  EXPECT_EQ(ticks, 3);

  timer->SetEnabled(true);
  // After re-enabling, a full interval of 10 must pass before the fourth tick.
  windows().AdvanceTime(10);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, DoesNotRunWithoutAHandlerOrAnInterval) {
  timer->SetInterval(10);
  windows().AdvanceTime(50);
  timer->SetOnTimer(count);
  // Neither the 50 units without a handler nor the 50 with interval 0 may tick, so the count stays
  // 0.
  timer->SetInterval(0);
  windows().AdvanceTime(50);
  EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, StartsDisabledAndTicksInTheMessageLoop) {
  timer->SetEnabled(false);
  timer->SetInterval(10);
  timer->SetOnTimer(TNotifyEvent([this](TObject*) {
    // The handler disables the timer and ends the loop at the 40th tick, so Run returns; 40 ticks
    // at 10 leave the simulated clock at 400.
    if (++ticks == 40) {
      timer->SetEnabled(false);
      application.Terminate();
    }
  }));
  timer->SetEnabled(true);
  application.Run();
  EXPECT_EQ(ticks, 40);
  EXPECT_EQ(windows().Now(), 400u);
}

TEST_F(TimerTest, HandlerExceptionShowsTheErrorBoxAndTheTimerGoesOn) {
  timer->SetInterval(10);
  timer->SetOnTimer(TNotifyEvent([this](TObject*) {
    ++ticks;
    throw std::runtime_error("tick failed");
  }));
  // Both ticks throw. Each throw shows its own message box with the exception's text, and the
  // timer still fires the second tick.
  windows().AdvanceTime(20);
  EXPECT_EQ(ticks, 2);
  ASSERT_EQ(windows().MessageBoxes().size(), 2u);
  EXPECT_EQ(windows().MessageBoxes()[0].text, u"tick failed");
}

}  // namespace
