// Appearance objects: the look of a skinned control as one image per visual
// state, and for check boxes and radio buttons one such set per check state.
// Each object owns its images and sets, and tells its owner (the widget that
// resizes itself to its normal image) which slot changed. Images are
// premultiplied 32-bit pictures as the image loader makes them.
#pragma once

#include <array>
#include <utility>

#include "framework/Bitmap.h"
#include "framework/Closure.h"
#include "framework/Persistent.h"
#include "gui/GsVisualState.h"
#include "platform/Text.h"

namespace gs {

// Called with the appearance and the index of the slot that changed; a set of
// a check box or radio button reports its slots offset by six per set.
using GsAppearanceChange = TClosure<TObject*, int>;

class GsCtrlAppearance : public TPersistent {
 public:
  // The image to show; never null, possibly empty (0 x 0).
  virtual const TBitmap& GetImage(int checkState, int visualState) const = 0;
};

class GsButtonAppearance : public GsCtrlAppearance {
 public:
  explicit GsButtonAppearance(GsAppearanceChange onChange = {}) : onChange_(std::move(onChange)) {}

  // An empty Sunken, Focused or Active slot shows Hovered; an empty Hovered
  // or Disabled slot shows Raised. The check state is ignored.
  const TBitmap& GetImage(int checkState, int visualState) const override;

  const TBitmap& Image(GsVisualState slot) const { return images_[slot]; }
  // The property writer: copies the picture into the slot.
  void SetImage(GsVisualState slot, const TBitmap& image);
  // Loads a PNG through the image loader; a missing or unreadable file
  // leaves the slot empty.
  void LoadImage(GsVisualState slot, const String& path);

  void Assign(const TPersistent& source) override;

 private:
  void Changed(int slot) { onChange_(this, slot); }

  std::array<TBitmap, VisualStateCount> images_;
  GsAppearanceChange onChange_;
};

class GsCheckBoxAppearance : public GsCtrlAppearance {
 public:
  explicit GsCheckBoxAppearance(GsAppearanceChange onChange = {});

  // Checked and grayed fall back to the Unchecked set's image when their own
  // set has none for the state.
  const TBitmap& GetImage(int checkState, int visualState) const override;

  GsButtonAppearance& Unchecked() { return unchecked_; }
  GsButtonAppearance& Checked() { return checked_; }
  GsButtonAppearance& Gray() { return gray_; }
  void SetUnchecked(const GsButtonAppearance& set) { unchecked_.Assign(set); }
  void SetChecked(const GsButtonAppearance& set) { checked_.Assign(set); }
  void SetGray(const GsButtonAppearance& set) { gray_.Assign(set); }

  void Assign(const TPersistent& source) override;

 private:
  GsAppearanceChange onChange_;
  GsButtonAppearance unchecked_;
  GsButtonAppearance checked_;
  GsButtonAppearance gray_;
};

class GsRadioButtonAppearance : public GsCtrlAppearance {
 public:
  explicit GsRadioButtonAppearance(GsAppearanceChange onChange = {});

  const TBitmap& GetImage(int checkState, int visualState) const override;

  GsButtonAppearance& Unchecked() { return unchecked_; }
  GsButtonAppearance& Checked() { return checked_; }
  void SetUnchecked(const GsButtonAppearance& set) { unchecked_.Assign(set); }
  void SetChecked(const GsButtonAppearance& set) { checked_.Assign(set); }

  void Assign(const TPersistent& source) override;

 private:
  GsAppearanceChange onChange_;
  GsButtonAppearance unchecked_;
  GsButtonAppearance checked_;
};

}  // namespace gs
