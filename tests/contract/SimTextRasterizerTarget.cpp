// The native tier's text rasterizer contract target: fixed cells.
#include "contract/TextRasterizerContract.h"
#include "sim/FixedCellRasterizer.h"

namespace {

class SimTextRasterizerTarget final : public TextRasterizerContractTarget {
 public:
  platform::TextRasterizer& rasterizer() override { return rasterizer_; }

 private:
  sim::FixedCellRasterizer rasterizer_;
};

}  // namespace

std::unique_ptr<TextRasterizerContractTarget> MakeTextRasterizerContractTarget() {
  return std::make_unique<SimTextRasterizerTarget>();
}
