// Text-effect objects: how a skinned control draws its caption in each visual
// state (font, glow, offset), and for check boxes and radio buttons one such
// set per check state. Every style owns its font and the painters it hands
// out; every set owns its styles, created when first read, and every
// check-state effect owns its sets, likewise. A change of any value is told
// to the owner's notification, with the outermost effect as the sender.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "framework/Closure.h"
#include "framework/Font.h"
#include "framework/Persistent.h"
#include "gui/GsVisualState.h"
#include "gui/Painter/GsOuterGlowTextEffectPainter.h"
#include "gui/Painter/TextPainter.h"

namespace gs {

using GsTextEffectChange = TClosure<TObject*>;

// One text style: the caption's font and its glow, offset from the text.
class GsTextRadiationEffect : public TPersistent {
 public:
  explicit GsTextRadiationEffect(GsTextEffectChange onChange = {});

  std::uint8_t Opacity() const { return glow_.Opacity(); }
  void SetOpacity(std::uint8_t opacity);
  int Radius() const { return glow_.Radius(); }
  void SetRadius(int radius);
  std::uint8_t Spread() const { return glow_.Spread(); }
  void SetSpread(std::uint8_t spread);
  TColor Color() const { return glow_.GlowColor(); }
  void SetColor(TColor color);
  int OffsetX() const { return glow_.OffsetX(); }
  void SetOffsetX(int x);
  int OffsetY() const { return glow_.OffsetY(); }
  void SetOffsetY(int y);
  // Second names of the offset, as form descriptions spell it.
  int RadiationX() const { return OffsetX(); }
  void SetRadiationX(int x) { SetOffsetX(x); }
  int RadiationY() const { return OffsetY(); }
  void SetRadiationY(int y) { SetOffsetY(y); }
  // Changing the font in place notifies as well.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

  // Draws with this style's font and glow, shifted by its offset.
  TTextPainter& Painter() { return painter_; }

  void SetOnChange(GsTextEffectChange onChange) { onChange_ = std::move(onChange); }
  void Assign(const TPersistent& source) override;

 private:
  void Changed() { onChange_(this); }

  GsTextEffectChange onChange_;
  TFont font_;
  TOuterGlowTextPainter glow_;
  GsOuterGlowTextEffectPainter painter_{font_, glow_};
};

class GsCtrlTextEffect : public TPersistent {
 public:
  explicit GsCtrlTextEffect(GsTextEffectChange onChange)
      : onChange_(std::move(onChange)), report_([this](TObject*) { onChange_(this); }) {}

  virtual TTextPainter& GetPainter(int checkState, int visualState) = 0;

  void SetOnChange(GsTextEffectChange onChange) { onChange_ = std::move(onChange); }

 protected:
  // The notification the contained styles or sets are given.
  const GsTextEffectChange& ReportToOwner() const { return report_; }

 private:
  GsTextEffectChange onChange_;
  GsTextEffectChange report_;
};

// Six styles, one per visual state. Raised exists from the start; Sunken is
// made on first read from Raised's font with an offset of (2, 2), Disabled as
// a copy of Raised in the system's grey-text colour, the rest as copies of Raised.
class GsButtonOuterGlowTextEffect : public GsCtrlTextEffect {
 public:
  explicit GsButtonOuterGlowTextEffect(GsTextEffectChange onChange = {});

  // The style of a visual state; any state outside 1..5 reads Raised.
  GsTextRadiationEffect& Style(int visualState) const;
  // Copies `style` into the slot.
  void SetStyle(GsVisualState slot, const GsTextRadiationEffect& style) { Style(slot).Assign(style); }

  TTextPainter& GetPainter(int checkState, int visualState) override;
  // Slot by slot, creating the slots of both sides.
  void Assign(const TPersistent& source) override;

 private:
  std::unique_ptr<GsTextRadiationEffect> MakeStyle(int visualState) const;

  mutable std::array<std::unique_ptr<GsTextRadiationEffect>, VisualStateCount> styles_;
};

// Unchecked exists from the start; Checked is made on first read as a copy of
// it, Grayed as a copy whose Raised font is grey. Sets never stand in for
// one another.
class GsCheckBoxOuterGlowTextEffect : public GsCtrlTextEffect {
 public:
  static constexpr TColor GrayedTextColor = 0x808080;

  explicit GsCheckBoxOuterGlowTextEffect(GsTextEffectChange onChange = {});

  GsButtonOuterGlowTextEffect& Unchecked() const { return *unchecked_; }
  GsButtonOuterGlowTextEffect& Checked() const;
  GsButtonOuterGlowTextEffect& Grayed() const;
  void SetUnchecked(const GsButtonOuterGlowTextEffect& set) { Unchecked().Assign(set); }
  void SetChecked(const GsButtonOuterGlowTextEffect& set) { Checked().Assign(set); }
  void SetGrayed(const GsButtonOuterGlowTextEffect& set) { Grayed().Assign(set); }

  TTextPainter& GetPainter(int checkState, int visualState) override;
  void Assign(const TPersistent& source) override;

 private:
  std::unique_ptr<GsButtonOuterGlowTextEffect> unchecked_;
  mutable std::unique_ptr<GsButtonOuterGlowTextEffect> checked_;
  mutable std::unique_ptr<GsButtonOuterGlowTextEffect> grayed_;
};

// Unchecked exists from the start; Checked is made on first read as a copy of it.
class GsRadioButtonOuterGlowTextEffect : public GsCtrlTextEffect {
 public:
  explicit GsRadioButtonOuterGlowTextEffect(GsTextEffectChange onChange = {});

  GsButtonOuterGlowTextEffect& Unchecked() const { return *unchecked_; }
  GsButtonOuterGlowTextEffect& Checked() const;
  void SetUnchecked(const GsButtonOuterGlowTextEffect& set) { Unchecked().Assign(set); }
  void SetChecked(const GsButtonOuterGlowTextEffect& set) { Checked().Assign(set); }

  TTextPainter& GetPainter(int checkState, int visualState) override;
  void Assign(const TPersistent& source) override;

 private:
  std::unique_ptr<GsButtonOuterGlowTextEffect> unchecked_;
  mutable std::unique_ptr<GsButtonOuterGlowTextEffect> checked_;
};

}  // namespace gs
