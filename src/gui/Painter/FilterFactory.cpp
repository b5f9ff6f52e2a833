/*
 * Builds the outer-glow kernel and caches it. The setters drop the cache only on a real change,
 * and CreateFilter reuses it while the radius matches.
 */
#include "gui/Painter/FilterFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/Assert.h"

void OuterGlowFilterFactory::SetSpread(float spread) {
  if (spread == spread_) return;
  spread_ = spread;
  cached_.reset();
}

void OuterGlowFilterFactory::SetStrength(float strength) {
  if (strength == strength_) return;
  strength_ = strength;
  cached_.reset();
}

// The cache is keyed by the radius too: a kernel built for another radius
// would draw the glow with the wrong size.
Filter& OuterGlowFilterFactory::CreateFilter(int r, int c) {
  ASSERT(r == c);
  ASSERT(r >= 0);
  if (cached_ && cached_->Rx() == r) return *cached_;
  int n = 2 * r + 1;
  std::vector<std::int32_t> weights(static_cast<std::size_t>(n) * n);
  double strength = strength_;
  // Example: strength 0.5 gives a full weight of 128.
  auto full = static_cast<std::int32_t>(Scale * strength);
  if (r == 0) {
    weights[0] = full;
  } else {
    double core = r * static_cast<double>(spread_);
    // Example: r = 4 and spread 0.5 give core 2 and e 3; a cell at distance 3 gets trunc(256 *
    // exp(-1/6)) = 216 at strength 1.
    double e = r - core + 1;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        double d = std::hypot(i - r, j - r);
        // The cap at 1 matters for cells just inside the core, where the Gaussian value is 1.
        double g = std::min(1.0, std::exp(-(d - core) * (d - core) / (2 * e)));
        weights[i * n + j] = d <= core ? full : static_cast<std::int32_t>(Scale * g * strength);
      }
    }
  }
  // A divisor equal to Scale maps luminance 255 at full weight and strength 1 back to 255.
  cached_ = std::make_unique<NeighborWeightedFilter>(std::move(weights), r, r, Scale);
  return *cached_;
}

void OuterGlowFilterFactory::Release(Filter&) {}
