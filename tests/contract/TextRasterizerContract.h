// What the text rasterizer contract suite needs: the rasterizer. The native
// tier links the fixed-cell one, the Wine tier GDI's, so the painters' tests
// rely only on layout that GDI really does.
#pragma once

#include <memory>

#include "platform/TextRasterizer.h"

class TextRasterizerContractTarget {
 public:
  virtual ~TextRasterizerContractTarget() = default;
  virtual platform::TextRasterizer& rasterizer() = 0;
};

std::unique_ptr<TextRasterizerContractTarget> MakeTextRasterizerContractTarget();
