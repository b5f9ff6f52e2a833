// WdgCustomScrollBar: the range, the position and the thumb-dragging logic of
// a skinned scroll bar, apart from how the bar is drawn and which way it
// runs. The position axis runs toward the bar's start: Max puts the thumb at
// the start of the track, Min at its end. The concrete bar answers the
// geometry (track length and start, the thumb's pixel) in its own pixels.
#pragma once

#include "gui/GsWidget.h"

namespace gs {

class WdgCustomScrollBar : public GsWidget {
 public:
  int Max() const { return max_; }
  int Min() const { return min_; }
  int Position() const { return position_; }
  int LineSize() const { return lineSize_; }
  // Kept for the host's published property; nothing scrolls by pages.
  int PageSize() const { return pageSize_; }
  // The range changes without clamping the position.
  virtual void SetMin(int min);
  virtual void SetMax(int max);
  // Clamps to [Min, Max], moves the thumb, repaints and raises OnChange.
  void SetPosition(int position);
  void SetLineSize(int lineSize) { lineSize_ = lineSize; }
  void SetPageSize(int pageSize) { pageSize_ = pageSize; }
  // Sets range and position at once, without raising OnChange.
  void InitParam(int max, int min, int position);
  // One LineSize toward Max, or toward Min.
  void LineUp();
  void LineDown();

  bool Dragging() const { return dragging_; }

  // Geometry in the bar's own pixels: how far the thumb's pixel travels and
  // where that travel starts.
  virtual int TrackLength() const = 0;
  virtual int TrackStart() const = 0;
  virtual int ThumbPixel() const = 0;
  int PositionToPixel(int position) const;
  int PixelToPosition(int pixel) const;

  GsWidgetNotify OnChange;

 protected:
  // The coordinate along the bar's axis of a point.
  virtual int Coordinate(int x, int y) const = 0;
  // Pixels the thumb moves for the pointer now at `coordinate`.
  virtual int DragDelta(int coordinate) const = 0;
  virtual void SetGrabCoordinate(int coordinate) = 0;
  virtual void SetThumbPixel(int pixel) = 0;
  // Min or Max changed; a bar whose thumb length follows the range remakes it.
  virtual void RangeChanged() {}

  // The thumb drag, fed with points in the thumb's own coordinates.
  void StartDrag(int x, int y);
  void DragTo(int x, int y);
  // Snaps the thumb to the pixel of the position it was left at.
  void EndDrag();

 private:
  // Limited to Max first, then raised to Min.
  int Clamped(long long position) const;
  void PlacePosition(int position);

  int max_ = 10;
  int min_ = 0;
  int position_ = 10;
  int lineSize_ = 1;
  int pageSize_ = 1;
  bool dragging_ = false;
};

}  // namespace gs
