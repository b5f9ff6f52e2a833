/*
 * These classes build the looks of skinned buttons, check boxes and radio buttons. A
 * GsButtonAppearance holds one image per visual state and fills an empty state by falling back to
 * Hovered or Raised. The check box and radio button appearances hold one such set per check state.
 * A checked or grayed set with no image for a state falls back to the Unchecked set. Each inner
 * set reports its changes through ReportAs, which forwards them to the owner's callback with the
 * slot shifted by VisualStateCount per set.
 */
#include "gui/GsAppearance.h"

#include "gui/graphics/ImageConverter.h"
#include "platform/Assert.h"

namespace gs {
namespace {

// How far each set's slots are moved in the owner's change notification.
constexpr int CheckedSlotOffset = VisualStateCount;
constexpr int GraySlotOffset = 2 * VisualStateCount;

// A set that reports its changes as the owner's, with its slots offset.
GsAppearanceChange ReportAs(TObject* owner, const GsAppearanceChange& ownerChange, int offset) {
  // The closure keeps a reference to the owner's onChange_, so that member must be declared before
  // the sets it is passed to, as it is in both owners.
  return GsAppearanceChange([owner, &ownerChange, offset](TObject*, int slot) { ownerChange(owner, slot + offset); });
}

}  // namespace

const TBitmap& GsButtonAppearance::GetImage(int checkState, int visualState) const {
  // Any state outside Raised to Active is read as Raised.
  if (visualState < Raised || visualState > Active) visualState = Raised;
  const TBitmap& image = images_[visualState];
  // Raised ends the recursion because it is returned even when empty. For example, an empty Sunken
  // with an empty Hovered returns the Raised image after two more calls.
  if (!image.Empty() || visualState == Raised) return image;
  switch (visualState) {
    case Sunken:
    case Focused:
    case Active:
      return GetImage(checkState, Hovered);
    default:
      return GetImage(checkState, Raised);
  }
}

void GsButtonAppearance::SetImage(GsVisualState slot, const TBitmap& image) {
  images_[slot].Assign(image);
  Changed(slot);
}

void GsButtonAppearance::LoadImage(GsVisualState slot, const String& path) {
  ::LoadImage(path, images_[slot]);
  Changed(slot);
}

void GsButtonAppearance::Assign(const TPersistent& source) {
  const auto* appearance = dynamic_cast<const GsButtonAppearance*>(&source);
  ASSERT(appearance != nullptr);
  for (int slot = 0; slot < VisualStateCount; ++slot)
    SetImage(static_cast<GsVisualState>(slot), appearance->images_[slot]);
}

GsCheckBoxAppearance::GsCheckBoxAppearance(GsAppearanceChange onChange)
    : onChange_(std::move(onChange)),
      unchecked_(ReportAs(this, onChange_, 0)),
      checked_(ReportAs(this, onChange_, CheckedSlotOffset)),
      gray_(ReportAs(this, onChange_, GraySlotOffset)) {}

const TBitmap& GsCheckBoxAppearance::GetImage(int checkState, int visualState) const {
  // Unchecked uses only unchecked_, while checked and grayed try their own set first.
  const GsButtonAppearance* own = checkState == cbChecked ? &checked_ : checkState == cbGrayed ? &gray_ : nullptr;
  if (own) {
    const TBitmap& image = own->GetImage(checkState, visualState);
    if (!image.Empty()) return image;
  }
  return unchecked_.GetImage(checkState, visualState);
}

void GsCheckBoxAppearance::Assign(const TPersistent& source) {
  const auto* appearance = dynamic_cast<const GsCheckBoxAppearance*>(&source);
  ASSERT(appearance != nullptr);
  unchecked_.Assign(appearance->unchecked_);
  checked_.Assign(appearance->checked_);
  gray_.Assign(appearance->gray_);
}

GsRadioButtonAppearance::GsRadioButtonAppearance(GsAppearanceChange onChange)
    : onChange_(std::move(onChange)),
      unchecked_(ReportAs(this, onChange_, 0)),
      checked_(ReportAs(this, onChange_, CheckedSlotOffset)) {}

const TBitmap& GsRadioButtonAppearance::GetImage(int checkState, int visualState) const {
  if (checkState == cbChecked) {
    const TBitmap& image = checked_.GetImage(checkState, visualState);
    if (!image.Empty()) return image;
  }
  return unchecked_.GetImage(checkState, visualState);
}

void GsRadioButtonAppearance::Assign(const TPersistent& source) {
  const auto* appearance = dynamic_cast<const GsRadioButtonAppearance*>(&source);
  ASSERT(appearance != nullptr);
  unchecked_.Assign(appearance->unchecked_);
  checked_.Assign(appearance->checked_);
}

}  // namespace gs
