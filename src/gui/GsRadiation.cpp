/*
 * Forwards each shadow value to the label's painter. A setter given the value already held returns
 * before touching the painter, so nothing is re-measured or repainted. Otherwise it calls the
 * label's ShadowChanged, which does nothing while the label is loading.
 */
#include "gui/GsRadiation.h"

#include "gui/GsLabel.h"
#include "platform/Assert.h"

namespace gs {

std::uint8_t GsRadiation::Opacity() const { return label_.shadow_.Opacity(); }

void GsRadiation::SetOpacity(std::uint8_t opacity) {
  if (opacity == Opacity()) return;
  label_.shadow_.SetOpacity(opacity);
  label_.ShadowChanged();
}

int GsRadiation::Radius() const { return label_.shadow_.Radius(); }

void GsRadiation::SetRadius(int radius) {
  if (radius == Radius()) return;
  label_.shadow_.SetRadius(radius);
  label_.ShadowChanged();
}

std::uint8_t GsRadiation::Spread() const { return label_.shadow_.Spread(); }

void GsRadiation::SetSpread(std::uint8_t spread) {
  if (spread == Spread()) return;
  label_.shadow_.SetSpread(spread);
  label_.ShadowChanged();
}

TColor GsRadiation::Color() const { return label_.shadow_.GlowColor(); }

void GsRadiation::SetColor(TColor color) {
  if (color == Color()) return;
  label_.shadow_.SetGlowColor(color);
  label_.ShadowChanged();
}

int GsRadiation::OffsetX() const { return label_.shadow_.OffsetX(); }

void GsRadiation::SetOffsetX(int x) {
  if (x == OffsetX()) return;
  // The painter takes both offsets at once, so the other axis is read back and passed unchanged.
  label_.shadow_.SetOffset(x, OffsetY());
  label_.ShadowChanged();
}

int GsRadiation::OffsetY() const { return label_.shadow_.OffsetY(); }

void GsRadiation::SetOffsetY(int y) {
  if (y == OffsetY()) return;
  label_.shadow_.SetOffset(OffsetX(), y);
  label_.ShadowChanged();
}

void GsRadiation::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const GsRadiation*>(&source);
  // A source that is not a GsRadiation fails the assertion. The values are set without comparing,
  // and ShadowChanged is called once at the end, so one re-measure covers the whole copy.
  ASSERT(other != nullptr);
  TOuterGlowTextPainter& shadow = label_.shadow_;
  shadow.SetOpacity(other->Opacity());
  shadow.SetRadius(other->Radius());
  shadow.SetSpread(other->Spread());
  shadow.SetGlowColor(other->Color());
  shadow.SetOffset(other->OffsetX(), other->OffsetY());
  label_.ShadowChanged();
}

}  // namespace gs
