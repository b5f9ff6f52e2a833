#include "imagehelper/PngDecoder.h"

#include <climits>
#include <cstring>

// stb_image is compiled here once, for PNG only and without its stdio reader.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS MaxPngSide
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {
constexpr int RgbaChannels = 4;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, TBitmap& image) {
  image.SetSize(0, 0);
  if (size > INT_MAX) return false;
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, RgbaChannels);
  if (rgba == nullptr) return false;
  image.SetPixelFormat(pf32bit);
  image.SetSize(width, height);
  // Red and blue swap places; a word at a time, which the compiler vectorises.
  const stbi_uc* from = rgba;
  for (int y = 0; y < height; ++y, from += static_cast<std::size_t>(width) * RgbaChannels) {
    std::uint8_t* to = image.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, from + x * RgbaChannels, sizeof pixel);
      pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
      std::memcpy(to + x * RgbaChannels, &pixel, sizeof pixel);
    }
  }
  stbi_image_free(rgba);
  return true;
}
