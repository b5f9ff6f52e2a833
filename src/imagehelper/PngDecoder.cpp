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
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t ChunkFrameSize = 12;
constexpr std::uint8_t DataChunkType[] = {'I', 'D', 'A', 'T'};
constexpr std::uint8_t EndChunkType[] = {'I', 'E', 'N', 'D'};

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

bool HasType(const std::uint8_t* type, const std::uint8_t (&wanted)[4]) {
  return std::memcmp(type, wanted, sizeof wanted) == 0;
}

// What stb_image would trip over in the chunks up to IEND, the last one it reads.
struct ChunkLayout {
  // A chunk claims more bytes than follow it. stb_image fails on such a file
  // in the end, but only after growing its buffer for the pixel data to the
  // claimed size, up to gigabytes.
  bool runsPastTheData = false;
  // Where each empty IDAT chunk starts. stb_image allocates its buffer at the
  // first IDAT chunk with data and copies every chunk into it, so an empty
  // one before that is copied to a null pointer, undefined even for no bytes.
  std::vector<std::size_t> emptyDataChunks;
};

ChunkLayout LayoutOf(const std::uint8_t* data, std::size_t size) {
  ChunkLayout layout;
  for (std::size_t at = SignatureSize; at + ChunkHeaderSize <= size;) {
    std::uint32_t length = BigEndian32(data + at);
    const std::uint8_t* type = data + at + ChunkTypeOffset;
    if (HasType(type, EndChunkType)) break;
    if (std::uint64_t(length) + ChunkFrameSize > size - at) {
      layout.runsPastTheData = true;
      break;
    }
    if (length == 0 && HasType(type, DataChunkType)) layout.emptyDataChunks.push_back(at);
    at += ChunkFrameSize + length;
  }
  return layout;
}

std::vector<std::uint8_t> WithoutChunks(const std::uint8_t* data, std::size_t size,
                                        const std::vector<std::size_t>& emptyChunks) {
  std::vector<std::uint8_t> kept;
  std::size_t from = 0;
  for (std::size_t at : emptyChunks) {
    kept.insert(kept.end(), data + from, data + at);
    from = at + ChunkFrameSize;
  }
  kept.insert(kept.end(), data + from, data + size);
  return kept;
}

bool DecodeWithStb(const std::uint8_t* data, std::size_t size, TBitmap& image) {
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

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, TBitmap& image) {
  image.SetSize(0, 0);
  if (size > INT_MAX || ClaimsMorePixelsThanDataHolds(data, size)) return false;
  ChunkLayout layout = LayoutOf(data, size);
  if (layout.runsPastTheData) return false;
  if (layout.emptyDataChunks.empty()) return DecodeWithStb(data, size, image);
  // Empty IDAT chunks add nothing to the pixel data.
  std::vector<std::uint8_t> kept = WithoutChunks(data, size, layout.emptyDataChunks);
  return DecodeWithStb(kept.data(), kept.size(), image);
}
