// Our decoder against libpng on every PNG colour type and bit depth, with
// transparency chunks and interlacing, and its refusals of broken files.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>

#include "graphics/ReferencePng.h"
#include "imagehelper/PngDecoder.h"

namespace {

using reference_png::PngShape;

std::vector<PngShape> AllShapes() {
  struct TypeDepths {
    int colorType;
    std::vector<int> depths;
    bool mayHaveTransparencyChunk;
  };
  const TypeDepths types[] = {
      {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},  {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
      {PNG_COLOR_TYPE_RGB, {8, 16}, true},            {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
      {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
  };
  std::vector<PngShape> shapes;
  for (const TypeDepths& type : types) {
    for (int depth : type.depths) {
      for (bool interlaced : {false, true}) {
        for (bool transparency : {false, true}) {
          if (transparency && !type.mayHaveTransparencyChunk) continue;
          shapes.push_back({type.colorType, depth, interlaced, transparency});
        }
      }
    }
  }
  return shapes;
}

TEST(PngDecoder, ReadsEveryShapeAsLibpngDoes) {
  int index = 0;
  for (const PngShape& shape : AllShapes()) {
    std::vector<std::uint8_t> file = reference_png::EncodeRandom(shape, 13, 11, ++index);
    TBitmap expected, actual;
    ASSERT_TRUE(reference_png::Decode(file, expected));
    SCOPED_TRACE(::testing::Message() << "colour type " << shape.colorType << ", depth " << shape.bitDepth
                                      << (shape.interlaced ? ", interlaced" : "")
                                      << (shape.transparencyChunk ? ", tRNS" : ""));
    ASSERT_TRUE(DecodePng(file.data(), file.size(), actual));
    ASSERT_EQ(actual.Width(), 13);
    ASSERT_EQ(actual.Height(), 11);
    ASSERT_EQ(actual.PixelFormat(), pf32bit);
    for (int y = 0; y < 11; ++y) ASSERT_EQ(std::memcmp(actual.ScanLine(y), expected.ScanLine(y), 13 * 4), 0) << y;
  }
}

TEST(PngDecoder, RefusesBrokenDataWithAnEmptyImage) {
  std::vector<std::uint8_t> good = reference_png::EncodeRandom({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 20, 20, 1);
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> garbage(500, 0x5A);
  // A valid header claiming 100000 x 100000 pixels.
  std::vector<std::uint8_t> huge = good;
  const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
  std::memcpy(&huge[16], side, 4);
  std::memcpy(&huge[20], side, 4);
  // The largest side accepted, at 16 bits per RGBA sample, over the pixel data
  // of a small picture: refused before any buffer is sized from the header.
  std::vector<std::uint8_t> largest = good;
  const std::uint8_t largestSide[4] = {0x00, 0x00, 0x40, 0x00};
  std::memcpy(&largest[16], largestSide, 4);
  std::memcpy(&largest[20], largestSide, 4);
  largest[24] = 16;
  for (const auto* data : {&truncated, &garbage, &huge, &largest}) {
    TBitmap image(3, 3);
    EXPECT_FALSE(DecodePng(data->data(), data->size(), image));
    EXPECT_TRUE(image.Empty());
  }
  TBitmap image;
  EXPECT_FALSE(DecodePng(nullptr, 0, image));
}

TEST(PngDecoder, EmptyDataChunksBeforeThePixelDataChangeNothing) {
  std::vector<std::uint8_t> file = reference_png::EncodeRandom({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 9, 7, 1);
  const std::uint8_t emptyDataChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  constexpr std::size_t HeaderChunkEnd = 33;
  std::vector<std::uint8_t> padded = file;
  padded.insert(padded.begin() + HeaderChunkEnd, std::begin(emptyDataChunk), std::end(emptyDataChunk));
  padded.insert(padded.begin() + HeaderChunkEnd, std::begin(emptyDataChunk), std::end(emptyDataChunk));
  TBitmap expected, actual;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), expected));
  ASSERT_TRUE(DecodePng(padded.data(), padded.size(), actual));
  for (int y = 0; y < 7; ++y) EXPECT_EQ(std::memcmp(actual.ScanLine(y), expected.ScanLine(y), 9 * 4), 0) << y;
}

TEST(PngDecoder, APictureDeflateShrinksAlmostAllItCanStillDecodes) {
  TBitmap uniform(1024, 512);
  std::vector<std::uint8_t> file = reference_png::EncodeImage(uniform);
  TBitmap image;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), image)) << file.size() << " bytes";
  EXPECT_EQ(image.Width(), 1024);
  EXPECT_EQ(image.Height(), 512);
}

}  // namespace
