// Makers of filters. The outer-glow factory builds the glow's radial kernel:
// a flat core of full strength out to spread * radius, then a Gaussian
// fall-off. It keeps the kernel it built until spread, strength or the radius
// change, since every caption of a control is drawn with the same one.
#pragma once

#include <memory>

#include "gui/Painter/Filter.h"

class FilterFactory {
 public:
  virtual ~FilterFactory() = default;
  // A square filter of half-size r (r must equal c); owned by the factory
  // and valid until Release or the factory's next change.
  virtual Filter& CreateFilter(int r, int c) = 0;
  // The caller is done with the filter.
  virtual void Release(Filter& filter) = 0;
};

class OuterGlowFilterFactory final : public FilterFactory {
 public:
  static constexpr std::int32_t Scale = 256;

  float Spread() const { return spread_; }
  float Strength() const { return strength_; }
  // Setting a different value discards the cached kernel.
  void SetSpread(float spread);
  void SetStrength(float strength);

  // With n = 2r + 1, core = r * spread, e = r - core + 1 and d the distance
  // of a cell from the centre: weight = trunc(256 * strength) where d <= core,
  // else trunc(256 * min(1, exp(-(d - core)^2 / (2e))) * strength); for r = 0
  // one cell of trunc(256 * strength). Divisor 256.
  Filter& CreateFilter(int r, int c) override;
  // The cached kernel is kept for the next caption; it is the only filter
  // this factory hands out.
  void Release(Filter& filter) override;

 private:
  float spread_ = 0.0f;
  float strength_ = 1.0f;
  std::unique_ptr<NeighborWeightedFilter> cached_;
};
