// Any bytes as a PNG file through our decoder, as ImageHelper.dll decodes the
// skin's pictures: a refused file leaves the image empty, a decoded one
// within the largest side the decoder accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imagehelper/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TBitmap image;
  bool decoded = DecodePng(data, size, image);
  if (decoded ? image.Empty() || image.Width() > MaxPngSide || image.Height() > MaxPngSide : !image.Empty()) {
    std::abort();
  }
  return 0;
}
