// GsCustomSlider: a skinned control around a scroll bar widget, publishing
// the bar's range and position. Holding a mouse button on it steps again at
// every hover time-out. ZtVerticalScrollBar is the vertical bar of the
// option pages; its height is the control's, its width the skin's.
#pragma once

#include "gui/GsCustomButton.h"
#include "gui/WdgCustomScrollBar.h"

namespace gs {

class GsCustomSlider : public GsCustomButton {
 public:
  explicit GsCustomSlider(TComponent* owner);

  int Max() const { return Bar().Max(); }
  void SetMax(int max) { Bar().SetMax(max); }
  int Min() const { return Bar().Min(); }
  void SetMin(int min) { Bar().SetMin(min); }
  int Position() const { return Bar().Position(); }
  void SetPosition(int position) { Bar().SetPosition(position); }
  int LineSize() const { return Bar().LineSize(); }
  void SetLineSize(int lineSize) { Bar().SetLineSize(lineSize); }
  int PageSize() const { return Bar().PageSize(); }
  void SetPageSize(int pageSize) { Bar().SetPageSize(pageSize); }
  void InitParam(int max, int min, int position) { Bar().InitParam(max, min, position); }

  // After every change of Position made by the bar.
  TNotifyEvent OnChange;
  // Stored for form descriptions; nothing raises them.
  TNotifyEvent OnStartDragThumb;
  TNotifyEvent OnEndDragThumb;

 protected:
  // Called by the concrete slider's constructor with its bar.
  void SetBar(std::unique_ptr<WdgCustomScrollBar> bar);
  WdgCustomScrollBar& Bar() const { return static_cast<WdgCustomScrollBar&>(Widget()); }

 private:
  void BarChanged(GsWidget*) { OnChange(this); }
};

}  // namespace gs

struct VerticalScrollBarImages;

class ZtVerticalScrollBar : public gs::GsCustomSlider {
 public:
  // With the skin beside the executable.
  explicit ZtVerticalScrollBar(TComponent* owner);
  ZtVerticalScrollBar(TComponent* owner, const VerticalScrollBarImages& skin);

 protected:
  // A new height rebuilds the bar's track and thumb to it.
  void BoundsChanged(const platform::Rect& oldBounds) override;
};
