#include "gui/WdgVerticalScrollBar.h"

#include <algorithm>

#include "gui/graphics/ImageConverter.h"
#include "system/ExecutableFolder.h"

using gs::GsVisualState;
using gs::WdgButton;

namespace {

// Pixels the thumb's travel keeps clear of the two buttons together, and of
// the up button at the travel's start.
constexpr int TrackGaps = 6;
constexpr int TrackStartGap = 4;
// A thumb is never shorter than its two end parts, its middle part and this.
constexpr int ThumbMinimumExtra = 4;

constexpr GsVisualState ButtonLooks[] = {gs::Raised, gs::Sunken, gs::Hovered, gs::Disabled};
constexpr const char16_t* LookSuffixes[] = {u"_n.png", u"_d.png", u"_o.png", u"_x.png"};

void Copy32(TBitmap& target, const TBitmap& source) {
  target.Assign(source);
  target.SetPixelFormat(pf32bit);
}

// Top part, middle part stretched between, bottom part, in a fresh
// transparent image of the top part's width and `height`, the top part
// starting at `top` and the bottom part ending at `bottom`.
void Assemble(TBitmap& image, int height, int top, int bottom, const TBitmap& topPart, const TBitmap& middlePart,
              const TBitmap& bottomPart) {
  image.SetSize(topPart.Width(), std::max(height, 0));
  TCanvas& canvas = image.Canvas();
  canvas.CopyRect(TRect{0, top, topPart.Width(), top + topPart.Height()}, topPart, TPoint{0, 0});
  const int middleTop = top + topPart.Height();
  const int middleBottom = bottom - bottomPart.Height();
  canvas.StretchDraw(TRect{0, middleTop, middlePart.Width(), middleBottom}, middlePart);
  canvas.CopyRect(TRect{0, middleBottom, bottomPart.Width(), bottom}, bottomPart, TPoint{0, 0});
}

}  // namespace

String VerticalScrollBarSkinFolder() { return ExecutableFolder() + u"resource\\Scroll4-verticle\\"; }

void LoadVerticalScrollBarImages(const String& folder, VerticalScrollBarImages& images) {
  for (int look = 0; look < 4; ++look) {
    LoadImage(folder + u"Scroll_up" + LookSuffixes[look], images.upButton[look]);
    LoadImage(folder + u"Scroll_down" + LookSuffixes[look], images.downButton[look]);
  }
  LoadImage(folder + u"Scroll_bar_n_01.png", images.trackTop);
  LoadImage(folder + u"Scroll_bar_n_02.png", images.trackMiddle);
  LoadImage(folder + u"Scroll_bar_n_03.png", images.trackBottom);
  LoadImage(folder + u"Scroll_dynamic-01.png", images.thumbTop);
  LoadImage(folder + u"Scroll_dynamic-02.png", images.thumbMiddle);
  LoadImage(folder + u"Scroll_dynamic-03.png", images.thumbBottom);
}

WdgVerticalScrollBar::WdgVerticalScrollBar() {
  VerticalScrollBarImages images;
  LoadVerticalScrollBarImages(VerticalScrollBarSkinFolder(), images);
  TakeSkin(images);
}

WdgVerticalScrollBar::WdgVerticalScrollBar(const VerticalScrollBarImages& images) { TakeSkin(images); }

void WdgVerticalScrollBar::TakeSkin(const VerticalScrollBarImages& images) {
  SetOptions(gs::woPropagate);
  track_ = new WdgButton;
  track_->SetParent(this);
  up_ = new WdgButton;
  down_ = new WdgButton;
  thumb_ = new WdgButton;
  for (WdgButton* child : {up_, down_, thumb_}) child->SetParent(track_);
  for (int look = 0; look < 4; ++look) {
    up_->Appearance().SetImage(ButtonLooks[look], images.upButton[look]);
    down_->Appearance().SetImage(ButtonLooks[look], images.downButton[look]);
  }
  Copy32(trackTop_, images.trackTop);
  Copy32(trackMiddle_, images.trackMiddle);
  Copy32(trackBottom_, images.trackBottom);
  Copy32(thumbTop_, images.thumbTop);
  Copy32(thumbMiddle_, images.thumbMiddle);
  Copy32(thumbBottom_, images.thumbBottom);

  thumb_->OnMouseDown = gs::GsWidgetMouseEvent(this, &WdgVerticalScrollBar::ThumbMouseDown);
  thumb_->OnMouseMove = gs::GsWidgetMouseMoveEvent(this, &WdgVerticalScrollBar::ThumbMouseMove);
  thumb_->OnMouseUp = gs::GsWidgetMouseEvent(this, &WdgVerticalScrollBar::ThumbMouseUp);
}

void WdgVerticalScrollBar::SetHeight(int height) {
  if (track_->Height() != height) BuildTrack(height);
}

void WdgVerticalScrollBar::SetEnabled(bool enabled) {
  gs::WdgCustomScrollBar::SetEnabled(enabled);
  for (WdgButton* part : {track_, up_, down_, thumb_}) part->SetEnabled(enabled);
}

int WdgVerticalScrollBar::TrackLength() const {
  return Height() - UpHeight() - DownHeight() - thumb_->Height() - TrackGaps;
}

int WdgVerticalScrollBar::TrackStart() const { return UpHeight() + thumb_->Height() + TrackStartGap; }

int WdgVerticalScrollBar::ThumbPixel() const { return Height() - thumb_->Top(); }

void WdgVerticalScrollBar::SetThumbPixel(int pixel) { thumb_->SetTop(Height() - pixel); }

void WdgVerticalScrollBar::BuildTrack(int height) {
  const int downTop = height - DownHeight();
  TBitmap image;
  Assemble(image, height, UpHeight(), downTop, trackTop_, trackMiddle_, trackBottom_);
  down_->SetTop(downTop);
  track_->Appearance().SetImage(gs::Raised, image);
  SetBounds(Left(), Top(), track_->Width(), track_->Height());
  BuildThumb();
  SetThumbPixel(PositionToPixel(Position()));
}

void WdgVerticalScrollBar::BuildThumb() {
  const int minimum = thumbTop_.Height() + thumbMiddle_.Height() + ThumbMinimumExtra;
  const int room = track_->Height() - UpHeight() - DownHeight() - TrackGaps;
  if (room < minimum) {
    thumb_->SetHeight(0);
    return;
  }
  // One pixel of travel per unit of the range, as far as the room allows; a
  // range running backwards must not make the thumb longer than the room.
  const long long wanted = static_cast<long long>(room) + Min() - Max() - 1;
  const int length = static_cast<int>(std::clamp<long long>(wanted, minimum, room));
  TBitmap image;
  Assemble(image, length, 0, length, thumbTop_, thumbMiddle_, thumbBottom_);
  thumb_->Appearance().SetImage(gs::Raised, image);
}

void WdgVerticalScrollBar::RangeChanged() {
  if (track_->Height() == 0) return;  // nothing built yet
  BuildThumb();
  SetThumbPixel(PositionToPixel(Position()));
}

void WdgVerticalScrollBar::MouseDown(TMouseButton, TShiftState, int x, int y) {
  if (thumb_->HitTest(x - track_->Left(), y - track_->Top())) return;
  if (y > track_->Top() + thumb_->Top()) {
    LineDown();
  } else {
    LineUp();
  }
}

void WdgVerticalScrollBar::ThumbMouseDown(gs::GsWidget*, TMouseButton, TShiftState, int x, int y) {
  StartDrag(x, y);
}

void WdgVerticalScrollBar::ThumbMouseMove(gs::GsWidget*, TShiftState shift, int x, int y) {
  if (!Dragging()) return;
  // The release can be lost outside the window; a move without the button
  // then ends the drag instead of letting the thumb follow a free mouse.
  if ((shift & ssLeft) == 0) {
    EndDrag();
    return;
  }
  DragTo(x, y);
}

void WdgVerticalScrollBar::ThumbMouseUp(gs::GsWidget*, TMouseButton, TShiftState, int, int) {
  if (Dragging()) EndDrag();
}
