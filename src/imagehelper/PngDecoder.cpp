#include "imagehelper/PngDecoder.h"

#include <climits>
#include <cstring>
#include <optional>
#include <vector>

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

// The header chunk comes first, behind the 8-byte signature, its length and
// its type.
constexpr std::size_t WidthOffset = 16;
constexpr std::size_t HeightOffset = 20;
constexpr std::size_t BitDepthOffset = 24;
constexpr std::size_t ColorTypeOffset = 25;
constexpr std::size_t HeaderEnd = 26;
// No deflate stream grows by more than this factor.
constexpr std::uint64_t DeflateMaximumExpansion = 1032;
// Every chunk: its length, its type, its data, a checksum.
constexpr std::size_t SignatureSize = 8;
constexpr std::size_t ChunkTypeOffset = 4;
constexpr std::size_t ChunkFrameSize = 12;
constexpr std::uint8_t DataChunkType[] = {'I', 'D', 'A', 'T'};

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

int SamplesPerPixel(std::uint8_t colorType) {
  switch (colorType) {
    case 0: return 1;  // grey
    case 2: return 3;  // red, green, blue
    case 3: return 1;  // palette index
    case 4: return 2;  // grey, alpha
    case 6: return 4;  // red, green, blue, alpha
    default: return 0;
  }
}

// stb_image sizes its buffers from the header before it reads any pixel
// data, so a few bytes claiming a picture of the largest side would have it
// ask for gigabytes (16384 x 16384 at 16-bit RGBA even overflows its size
// guess). A header whose pixels cannot come from the data at hand is refused
// first; anything else stb_image judges itself.
bool ClaimsMorePixelsThanDataHolds(const std::uint8_t* data, std::size_t size) {
  if (size < HeaderEnd) return false;
  std::uint32_t width = BigEndian32(data + WidthOffset);
  std::uint32_t height = BigEndian32(data + HeightOffset);
  int samples = SamplesPerPixel(data[ColorTypeOffset]);
  if (width > MaxPngSide || height > MaxPngSide || samples == 0) return false;
  std::uint64_t pixelBytes = std::uint64_t(width) * height * samples * data[BitDepthOffset] / 8;
  return pixelBytes > DeflateMaximumExpansion * size;
}

// stb_image allocates its buffer for the pixel data at the first IDAT chunk
// with data and copies every chunk into it, so an empty one before that is
// copied to a null pointer, which is undefined even for no bytes. Empty
// chunks add nothing to the data, so they are left out; nothing is copied
// for a file without any.
std::optional<std::vector<std::uint8_t>> WithoutEmptyDataChunks(const std::uint8_t* data, std::size_t size) {
  std::optional<std::vector<std::uint8_t>> kept;
  std::size_t keptUpTo = 0;
  for (std::size_t at = SignatureSize; at + ChunkFrameSize <= size;) {
    std::uint32_t length = BigEndian32(data + at);
    if (length == 0 && std::memcmp(data + at + ChunkTypeOffset, DataChunkType, sizeof DataChunkType) == 0) {
      if (!kept) kept.emplace();
      kept->insert(kept->end(), data + keptUpTo, data + at);
      keptUpTo = at + ChunkFrameSize;
    }
    if (length > size - at - ChunkFrameSize) break;
    at += ChunkFrameSize + length;
  }
  if (kept) kept->insert(kept->end(), data + keptUpTo, data + size);
  return kept;
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, TBitmap& image) {
  image.SetSize(0, 0);
  if (size > INT_MAX || ClaimsMorePixelsThanDataHolds(data, size)) return false;
  std::optional<std::vector<std::uint8_t>> withoutEmptyData = WithoutEmptyDataChunks(data, size);
  if (withoutEmptyData) {
    data = withoutEmptyData->data();
    size = withoutEmptyData->size();
  }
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
