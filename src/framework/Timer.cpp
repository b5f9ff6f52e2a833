/*
 * Drives TTimer from a system timer on a hidden window the timer creates on first need. Every
 * property change stops any running timer and starts it again only when enabled, with a non-zero
 * interval and a handler set; the timer's ticks come back through HandleWindowEvent.
 */
#include "framework/Timer.h"

#include <exception>
#include <utility>

#include "framework/Application.h"
#include "platform/Assert.h"
#include "platform/Machine.h"
#include "platform/WindowsConstants.h"

namespace {

// The hidden window carries only this one timer, so a fixed id suffices.
constexpr std::uintptr_t TimerId = 1;

platform::WindowSystem& Windows() { return platform::TheMachine().windowSystem(); }

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  StopTimer();
  if (window_ != HWnd::Null) Windows().DestroyWindow(window_);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t interval) {
  if (interval == interval_) return;
  interval_ = interval;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::StopTimer() {
  if (!running_) return;
  Windows().KillTimer(window_, TimerId);
  running_ = false;
}

void TTimer::UpdateTimer() {
  StopTimer();
  // A disabled timer, an interval of 0 or no handler leaves the timer stopped; a window made
  // earlier is kept.
  if (!enabled_ || interval_ == 0 || !onTimer_) return;
  if (window_ == HWnd::Null) {
    platform::WindowParams params;
    params.style = WS_POPUP;
    window_ = Windows().MakeWindow(params, *this);
    ASSERT(window_ != HWnd::Null);
  }
  // running_ records whether the system accepted the timer, so StopTimer kills only one that
  // exists.
  running_ = Windows().SetTimer(window_, TimerId, interval_) != 0;
}

bool TTimer::HandleWindowEvent(const platform::WindowEvent& event) {
  if (event.kind != platform::WindowEventKind::Timer) return false;
  try {
    onTimer_(this);
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
  return true;
}
