// The shadow numbers of a skinned label as one published object. It keeps
// nothing of its own: every value lives in the label's shadow painter, and
// every change that really changes something makes the label measure and
// repaint itself. The label owns its radiation.
#pragma once

#include <cstdint>

#include "framework/Color.h"
#include "framework/Persistent.h"

namespace gs {

class GsLabel;

class GsRadiation : public TPersistent {
 public:
  explicit GsRadiation(GsLabel& label) : label_(label) {}

  std::uint8_t Opacity() const;
  void SetOpacity(std::uint8_t opacity);
  int Radius() const;
  void SetRadius(int radius);
  std::uint8_t Spread() const;
  void SetSpread(std::uint8_t spread);
  TColor Color() const;
  void SetColor(TColor color);
  // The shadow's displacement from the text; not stored in form descriptions.
  int OffsetX() const;
  void SetOffsetX(int x);
  int OffsetY() const;
  void SetOffsetY(int y);

  // Copies all six values into this label's painter; the label adjusts once.
  void Assign(const TPersistent& source) override;

 private:
  GsLabel& label_;
};

}  // namespace gs
