// The Wine tier's text rasterizer contract target: GDI.
#include "contract/TextRasterizerContract.h"
#include "platform/win32/Win32TextRasterizer.h"

namespace {

// Gives the text rasterizer contract a GDI-backed rasterizer that this target owns and returns by
// reference.
class Win32TextRasterizerTarget final : public TextRasterizerContractTarget {
 public:
  platform::TextRasterizer& rasterizer() override { return rasterizer_; }

 private:
  win32::Win32TextRasterizer rasterizer_;
};

}  // namespace

// Each call builds a new target, owned by the caller through the returned pointer.
std::unique_ptr<TextRasterizerContractTarget> MakeTextRasterizerContractTarget() {
  return std::make_unique<Win32TextRasterizerTarget>();
}
