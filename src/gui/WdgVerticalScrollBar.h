// WdgVerticalScrollBar: the skinned vertical scroll bar of the option pages.
// Its only child is the track, a button whose Raised image is assembled from
// three skin parts to the bar's height; the track holds the up button, the
// down button and the thumb, whose image is assembled to a length that
// follows the range. Coordinates are the bar's own pixels, y growing down;
// Max puts the thumb at the top.
//
// The bar owns its four child widgets (through the widget tree) and copies of
// the six track and thumb parts. Its skin is fourteen PNG files of the
// folder "resource\Scroll4-verticle\" beside the executable.
#pragma once

#include <array>

#include "framework/Bitmap.h"
#include "gui/WdgButton.h"
#include "gui/WdgCustomScrollBar.h"
#include "platform/Text.h"

// The skin of a vertical scroll bar, as the image loader delivers it.
struct VerticalScrollBarImages {
  // Raised, Sunken, Hovered and Disabled looks of each button.
  std::array<TBitmap, 4> upButton;
  std::array<TBitmap, 4> downButton;
  TBitmap trackTop, trackMiddle, trackBottom;
  TBitmap thumbTop, thumbMiddle, thumbBottom;
};

// The skin folder beside the executable, with its trailing backslash.
String VerticalScrollBarSkinFolder();
// Loads the skin's files from `folder`; a missing file leaves its image empty.
void LoadVerticalScrollBarImages(const String& folder, VerticalScrollBarImages& images);

class WdgVerticalScrollBar : public gs::WdgCustomScrollBar {
 public:
  // With the skin beside the executable.
  WdgVerticalScrollBar();
  explicit WdgVerticalScrollBar(const VerticalScrollBarImages& images);

  // Rebuilds track and thumb for the new height; the bar then takes the
  // track's size.
  void SetHeight(int height) override;
  // The track and its three buttons follow the bar.
  void SetEnabled(bool enabled) override;

  int TrackLength() const override;
  int TrackStart() const override;
  int ThumbPixel() const override;

  gs::WdgButton& Track() const { return *track_; }
  gs::WdgButton& UpButton() const { return *up_; }
  gs::WdgButton& DownButton() const { return *down_; }
  gs::WdgButton& Thumb() const { return *thumb_; }

 protected:
  // A press anywhere but on the thumb steps: above the thumb's top up,
  // below it down.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  int Coordinate(int, int y) const override { return y; }
  int DragDelta(int coordinate) const override { return grab_ - coordinate; }
  void SetGrabCoordinate(int coordinate) override { grab_ = coordinate; }
  void SetThumbPixel(int pixel) override;
  // The thumb's length follows the range, also when the range is set after
  // the height.
  void RangeChanged() override;

 private:
  void TakeSkin(const VerticalScrollBarImages& images);
  void BuildTrack(int height);
  void BuildThumb();
  int UpHeight() const { return up_->Appearance().Image(gs::Raised).Height(); }
  int DownHeight() const { return down_->Appearance().Image(gs::Raised).Height(); }

  void ThumbMouseDown(gs::GsWidget*, TMouseButton button, TShiftState shift, int x, int y);
  void ThumbMouseMove(gs::GsWidget*, TShiftState shift, int x, int y);
  void ThumbMouseUp(gs::GsWidget*, TMouseButton button, TShiftState shift, int x, int y);

  gs::WdgButton* track_;
  gs::WdgButton* up_;
  gs::WdgButton* down_;
  gs::WdgButton* thumb_;
  TBitmap trackTop_, trackMiddle_, trackBottom_;
  TBitmap thumbTop_, thumbMiddle_, thumbBottom_;
  // Where in the thumb the drag took hold of it.
  int grab_ = 0;
};
