/*
 * Keeps the scroll bar's range and position and maps them to and from thumb pixels through the
 * concrete bar's track geometry. SetPosition, LineUp, LineDown and InitParam clamp a position and
 * then place the thumb. A drag moves the thumb pixel by pixel and derives the position from it,
 * and EndDrag snaps the thumb to that position's own pixel. InitParam sets values without raising
 * OnChange.
 */
#include "gui/WdgCustomScrollBar.h"

#include <algorithm>
#include <limits>

namespace gs {
namespace {

// A step past the ends of int stays at the end instead of wrapping around.
int SaturatedSum(int value, long long step) {
  return static_cast<int>(std::clamp<long long>(value + step, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

int WdgCustomScrollBar::Clamped(long long position) const {
  // If Min exceeds Max, the result is Min.
  return static_cast<int>(std::max<long long>(std::min<long long>(position, max_), min_));
}

void WdgCustomScrollBar::SetMin(int min) {
  if (min == min_) return;
  min_ = min;
  RangeChanged();
  Invalidate();
}

void WdgCustomScrollBar::SetMax(int max) {
  if (max == max_) return;
  max_ = max;
  RangeChanged();
  Invalidate();
}

void WdgCustomScrollBar::PlacePosition(int position) {
  position_ = Clamped(position);
  SetThumbPixel(PositionToPixel(position_));
}

void WdgCustomScrollBar::SetPosition(int position) {
  if (position == position_) return;
  PlacePosition(position);
  Invalidate();
  OnChange(this);
}

void WdgCustomScrollBar::LineUp() { SetPosition(SaturatedSum(position_, lineSize_)); }

// The negation is done in long long, so even the most negative int line size cannot overflow.
void WdgCustomScrollBar::LineDown() { SetPosition(SaturatedSum(position_, -static_cast<long long>(lineSize_))); }

void WdgCustomScrollBar::InitParam(int max, int min, int position) {
  // The change test runs before assignment so RangeChanged fires only on a real change. It also
  // runs before PlacePosition, so the thumb is placed against the new range.
  const bool rangeChanged = max != max_ || min != min_;
  max_ = max;
  min_ = min;
  if (rangeChanged) RangeChanged();
  PlacePosition(position);
  Invalidate();
}

int WdgCustomScrollBar::PositionToPixel(int position) const {
  const int length = TrackLength();
  int offset = 0;
  if (min_ < max_ && length > 0) {
    // Example: Min 0, Max 10 and a 100-pixel track starting at pixel 5. Position 3 gives share
    // 0.3, offset trunc(30.5) = 30, pixel 35. An empty range or a track of zero length puts every
    // position at TrackStart.
    const double share = (static_cast<double>(position) - min_) / (static_cast<double>(max_) - min_);
    offset = static_cast<int>(std::clamp(share * length + 0.5, 0.0, static_cast<double>(length)));
  }
  return offset + TrackStart();
}

int WdgCustomScrollBar::PixelToPosition(int pixel) const {
  const int length = TrackLength();
  // A bar too short for any travel has nowhere to map from; the division
  // would be by zero.
  if (length <= 0) return Clamped(min_);
  // Example, on the same bar: pixel 35 gives 30/100*10 + 0 + 0.5 = 3.5, which truncates to 3, so
  // the round trip returns position 3.
  const double value = static_cast<double>(pixel - TrackStart()) / length * (static_cast<double>(max_) - min_) +
                       min_ + 0.5;
  const double limited = std::max<double>(std::min<double>(value, max_), min_);
  return Clamped(static_cast<long long>(limited));
}

void WdgCustomScrollBar::StartDrag(int x, int y) {
  dragging_ = true;
  SetGrabCoordinate(Coordinate(x, y));
}

void WdgCustomScrollBar::DragTo(int x, int y) {
  const int start = TrackStart();
  // The new pixel stays within [TrackStart, TrackStart + TrackLength], and a negative length
  // counts as zero.
  const int pixel = std::clamp(ThumbPixel() + DragDelta(Coordinate(x, y)), start, start + std::max(TrackLength(), 0));
  if (pixel == ThumbPixel()) return;
  SetThumbPixel(pixel);
  position_ = PixelToPosition(pixel);
  Invalidate();
  OnChange(this);
}

void WdgCustomScrollBar::EndDrag() {
  dragging_ = false;
  // Example: on the same bar, a thumb left at pixel 38 gives 3.8, so position 3, and it snaps back
  // to pixel 35. OnChange fires only if the snap moves it.
  position_ = PixelToPosition(ThumbPixel());
  const int snapped = PositionToPixel(position_);
  if (snapped == ThumbPixel()) return;
  SetThumbPixel(snapped);
  Invalidate();
  OnChange(this);
}

}  // namespace gs
