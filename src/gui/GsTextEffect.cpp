/*
 * Implements the styles and their lazily built sets. Each style keeps its values in its glow
 * painter and reports changes through onChange_. Sets build missing styles from Raised on first
 * read, and check-state effects build their Checked and Grayed sets from Unchecked. Each contained
 * object is given ReportToOwner, so a change deep inside is reported with the containing effect as
 * the sender. Objects are built without that notification and given it only when complete.
 */
#include "gui/GsTextEffect.h"

#include "gui/SystemColors.h"
#include "platform/Assert.h"

namespace gs {
namespace {

// Where a sunken caption moves, so the text seems pressed in with the button.
constexpr int SunkenOffset = 2;

}  // namespace

GsTextRadiationEffect::GsTextRadiationEffect(GsTextEffectChange onChange) : onChange_(std::move(onChange)) {
  // Font changes by SetFont, by Assign or by editing the font in place all reach the owner through
  // this handler.
  font_.OnChange = TClosure<TObject*>([this](TObject*) { Changed(); });
}

void GsTextRadiationEffect::SetOpacity(std::uint8_t opacity) {
  // Each setter compares first, so an unchanged value raises no notification.
  if (opacity == glow_.Opacity()) return;
  glow_.SetOpacity(opacity);
  Changed();
}

void GsTextRadiationEffect::SetRadius(int radius) {
  if (radius == glow_.Radius()) return;
  glow_.SetRadius(radius);
  Changed();
}

void GsTextRadiationEffect::SetSpread(std::uint8_t spread) {
  if (spread == glow_.Spread()) return;
  glow_.SetSpread(spread);
  Changed();
}

void GsTextRadiationEffect::SetColor(TColor color) {
  if (color == glow_.GlowColor()) return;
  glow_.SetGlowColor(color);
  Changed();
}

void GsTextRadiationEffect::SetOffsetX(int x) {
  if (x == glow_.OffsetX()) return;
  glow_.SetOffset(x, glow_.OffsetY());
  Changed();
}

void GsTextRadiationEffect::SetOffsetY(int y) {
  if (y == glow_.OffsetY()) return;
  glow_.SetOffset(glow_.OffsetX(), y);
  Changed();
}

void GsTextRadiationEffect::SetFont(const TFont& font) {
  // Assigning the font notifies through its OnChange.
  if (&font != &font_)
    font_.Assign(font);
  else
    Changed();
}

void GsTextRadiationEffect::Assign(const TPersistent& source) {
  const auto* style = dynamic_cast<const GsTextRadiationEffect*>(&source);
  ASSERT(style != nullptr);
  if (style == this) return;
  // The glow values go straight to the painter, so they raise no notification of their own.
  glow_.SetOpacity(style->Opacity());
  glow_.SetRadius(style->Radius());
  glow_.SetSpread(style->Spread());
  glow_.SetGlowColor(style->Color());
  glow_.SetOffset(style->OffsetX(), style->OffsetY());
  // Copied last: its change notification is the one for the whole copy.
  font_.Assign(style->font_);
}

GsButtonOuterGlowTextEffect::GsButtonOuterGlowTextEffect(GsTextEffectChange onChange)
    : GsCtrlTextEffect(std::move(onChange)) {
  // Raised is the only slot filled at construction; MakeStyle reads it for every other slot.
  styles_[Raised] = std::make_unique<GsTextRadiationEffect>(ReportToOwner());
}

GsTextRadiationEffect& GsButtonOuterGlowTextEffect::Style(int visualState) const {
  // A state below Sunken or above Active falls back to Raised, so no slot outside that range is
  // ever created.
  if (visualState < Sunken || visualState > Active) visualState = Raised;
  if (!styles_[visualState]) styles_[visualState] = MakeStyle(visualState);
  return *styles_[visualState];
}

// Made without a notification, which is given only once the style is
// complete: a paint that reads a slot must not ask for another paint.
std::unique_ptr<GsTextRadiationEffect> GsButtonOuterGlowTextEffect::MakeStyle(int visualState) const {
  const GsTextRadiationEffect& raised = *styles_[Raised];
  auto style = std::make_unique<GsTextRadiationEffect>();
  if (visualState == Sunken) {
    // Sunken takes only Raised's font; apart from the (2, 2) offset, its glow keeps a new style's
    // defaults.
    style->Font().Assign(raised.Font());
    style->SetOffsetX(SunkenOffset);
    style->SetOffsetY(SunkenOffset);
  } else {
    style->Assign(raised);
  }
  // Disabled starts as a full copy of Raised, then takes the system grey as it is when the slot is
  // made.
  if (visualState == Disabled) style->Font().SetColor(SystemGrayTextColor());
  style->SetOnChange(ReportToOwner());
  return style;
}

// The check state is ignored here; only the visual state picks the style.
TTextPainter& GsButtonOuterGlowTextEffect::GetPainter(int, int visualState) { return Style(visualState).Painter(); }

void GsButtonOuterGlowTextEffect::Assign(const TPersistent& source) {
  const auto* effect = dynamic_cast<const GsButtonOuterGlowTextEffect*>(&source);
  ASSERT(effect != nullptr);
  for (int slot = 0; slot < VisualStateCount; ++slot) Style(slot).Assign(effect->Style(slot));
}

GsCheckBoxOuterGlowTextEffect::GsCheckBoxOuterGlowTextEffect(GsTextEffectChange onChange)
    : GsCtrlTextEffect(std::move(onChange)),
      unchecked_(std::make_unique<GsButtonOuterGlowTextEffect>(ReportToOwner())) {}

GsButtonOuterGlowTextEffect& GsCheckBoxOuterGlowTextEffect::Checked() const {
  if (!checked_) {
    // The copy is made without a notification and is given one only afterwards, so reading Checked
    // for the first time reports no change.
    checked_ = std::make_unique<GsButtonOuterGlowTextEffect>();
    checked_->Assign(*unchecked_);
    checked_->SetOnChange(ReportToOwner());
  }
  return *checked_;
}

GsButtonOuterGlowTextEffect& GsCheckBoxOuterGlowTextEffect::Grayed() const {
  if (!grayed_) {
    grayed_ = std::make_unique<GsButtonOuterGlowTextEffect>();
    grayed_->Assign(*unchecked_);
    // Assign has already filled every slot from Unchecked, so only the Raised style's font turns
    // grey; the other slots keep Unchecked's colours.
    grayed_->Style(Raised).Font().SetColor(GrayedTextColor);
    grayed_->SetOnChange(ReportToOwner());
  }
  return *grayed_;
}

TTextPainter& GsCheckBoxOuterGlowTextEffect::GetPainter(int checkState, int visualState) {
  // Any check state other than cbChecked or cbGrayed draws with the Unchecked set.
  GsButtonOuterGlowTextEffect& set = checkState == cbChecked  ? Checked()
                                     : checkState == cbGrayed ? Grayed()
                                                              : Unchecked();
  return set.GetPainter(checkState, visualState);
}

void GsCheckBoxOuterGlowTextEffect::Assign(const TPersistent& source) {
  const auto* effect = dynamic_cast<const GsCheckBoxOuterGlowTextEffect*>(&source);
  ASSERT(effect != nullptr);
  // Reading Checked and Grayed on either side creates those sets if they are missing.
  Unchecked().Assign(effect->Unchecked());
  Checked().Assign(effect->Checked());
  Grayed().Assign(effect->Grayed());
}

GsRadioButtonOuterGlowTextEffect::GsRadioButtonOuterGlowTextEffect(GsTextEffectChange onChange)
    : GsCtrlTextEffect(std::move(onChange)),
      unchecked_(std::make_unique<GsButtonOuterGlowTextEffect>(ReportToOwner())) {}

GsButtonOuterGlowTextEffect& GsRadioButtonOuterGlowTextEffect::Checked() const {
  if (!checked_) {
    checked_ = std::make_unique<GsButtonOuterGlowTextEffect>();
    checked_->Assign(*unchecked_);
    checked_->SetOnChange(ReportToOwner());
  }
  return *checked_;
}

TTextPainter& GsRadioButtonOuterGlowTextEffect::GetPainter(int checkState, int visualState) {
  // Every state other than cbChecked, grayed included, uses the Unchecked set.
  return (checkState == cbChecked ? Checked() : Unchecked()).GetPainter(checkState, visualState);
}

void GsRadioButtonOuterGlowTextEffect::Assign(const TPersistent& source) {
  const auto* effect = dynamic_cast<const GsRadioButtonOuterGlowTextEffect*>(&source);
  ASSERT(effect != nullptr);
  Unchecked().Assign(effect->Unchecked());
  Checked().Assign(effect->Checked());
}

}  // namespace gs
