// TTimer: calls its OnTimer handler every Interval milliseconds while it is
// enabled and has a handler. The system's timer needs a window; the timer
// owns a hidden one for that. A handler's exception ends at the error box.
#pragma once

#include <cstdint>

#include "framework/Component.h"
#include "framework/Mouse.h"
#include "platform/WindowSystem.h"

class TTimer : public TComponent, private platform::WindowListener {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t interval);
  void SetOnTimer(TNotifyEvent handler);

 private:
  bool HandleWindowEvent(const platform::WindowEvent& event) override;
  void UpdateTimer();
  void StopTimer();

  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  TNotifyEvent onTimer_;
  HWnd window_ = HWnd::Null;
  bool running_ = false;
};
