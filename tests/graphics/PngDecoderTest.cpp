// Our decoder against libpng on every PNG colour type and bit depth, with
// transparency chunks and interlacing, and its refusals of broken files.
#include <png.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>

#include "graphics/ReferencePng.h"
#include "imagehelper/PngDecoder.h"

// AddressSanitizer's allocation hooks; the native tier always runs under it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

namespace {

// The largest size the allocation hook has seen since LargestAllocationOf last reset it.
std::atomic<std::size_t> largestAllocation{0};

void RecordAllocation(const volatile void*, std::size_t size) {
  // Keeps the largest size requested; the address is not needed.
  if (size > largestAllocation.load()) largestAllocation.store(size);
}

void IgnoreRelease(const volatile void*) {}

// The largest block allocated while `run` runs.
std::size_t LargestAllocationOf(const std::function<void()>& run) {
  // The hooks are installed once for the process, on the first call.
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(RecordAllocation, IgnoreRelease) != 0;
  EXPECT_TRUE(hooked);
  // Reset before the run so that earlier allocations do not count.
  largestAllocation.store(0);
  run();
  return largestAllocation.load();
}

using reference_png::PngShape;

// Lists every colour type with each bit depth the PNG standard allows it, with and without
// interlacing. A tRNS chunk is added only for types that may carry one. That gives 20 grey, 4
// grey-alpha, 8 RGB, 4 RGBA and 16 palette shapes, 52 in all.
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
          // The alpha types carry their own transparency, so they never get a tRNS chunk.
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
    // 13 x 11 is odd in both directions, so sub-byte rows end in partly used bytes and the
    // interlace passes are uneven. ++index gives each shape its own seed.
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
    // Both decoders must give the same 32-bit bytes, 13 * 4 per row.
    for (int y = 0; y < 11; ++y) ASSERT_EQ(std::memcmp(actual.ScanLine(y), expected.ScanLine(y), 13 * 4), 0) << y;
  }
}

TEST(PngDecoder, RefusesBrokenDataWithAnEmptyImage) {
  std::vector<std::uint8_t> good = reference_png::EncodeRandom({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 20, 20, 1);
  // Half a file, 500 bytes with no PNG signature, and a header with an oversized size must all
  // fail.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> garbage(500, 0x5A);
  // A valid header claiming 100000 x 100000 pixels.
  std::vector<std::uint8_t> huge = good;
  const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
  // Width and height are the first fields of the IHDR data, at offsets 16 and 20, after the 8-byte
  // signature and the chunk's length and type.
  std::memcpy(&huge[16], side, 4);
  std::memcpy(&huge[20], side, 4);
  for (const auto* data : {&truncated, &garbage, &huge}) {
    // Starting at 3 x 3 shows that a failure also empties an image that held pixels.
    TBitmap image(3, 3);
    EXPECT_FALSE(DecodePng(data->data(), data->size(), image));
    EXPECT_TRUE(image.Empty());
  }
  TBitmap image;
  EXPECT_FALSE(DecodePng(nullptr, 0, image));
}

TEST(PngDecoder, SizesTheDataCannotHoldAreRefusedWithoutAllocatingThem) {
  std::vector<std::uint8_t> good = reference_png::EncodeRandom({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 20, 20, 1);
  // The 8-byte signature and the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC bytes) put
  // the first IDAT's length at 33 and its type at 37.
  constexpr std::size_t DataChunkStart = 33;
  ASSERT_EQ(std::memcmp(&good[DataChunkStart + 4], "IDAT", 4), 0);
  // The largest side accepted, at 16 bits per RGBA sample.
  std::vector<std::uint8_t> largestSide = good;
  const std::uint8_t side[4] = {0x00, 0x00, 0x40, 0x00};
  std::memcpy(&largestSide[16], side, 4);
  std::memcpy(&largestSide[20], side, 4);
  // Offset 24 is the bit depth. At 16 bits an RGBA pixel takes 8 bytes, the most any shape needs.
  largestSide[24] = 16;
  // Pixel data claiming two gigabytes.
  std::vector<std::uint8_t> longData = good;
  const std::uint8_t length[4] = {0x7F, 0xFF, 0xFF, 0xF0};
  std::memcpy(&longData[DataChunkStart], length, 4);
  // Refusal must come before any block of 1 << 20 bytes, 1 MiB, or more is allocated.
  constexpr std::size_t SmallAllocation = 1 << 20;
  for (const auto* file : {&largestSide, &longData}) {
    TBitmap image;
    std::size_t largest = LargestAllocationOf([&] { EXPECT_FALSE(DecodePng(file->data(), file->size(), image)); });
    EXPECT_LT(largest, SmallAllocation);
  }
}

TEST(PngDecoder, EmptyDataChunksBeforeThePixelDataChangeNothing) {
  std::vector<std::uint8_t> file = reference_png::EncodeRandom({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 9, 7, 1);
  // A zero-length IDAT chunk is 12 bytes: the zero length, the type and its CRC.
  const std::uint8_t emptyDataChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  constexpr std::size_t HeaderChunkEnd = 33;
  std::vector<std::uint8_t> padded = file;
  // Inserted twice right after IHDR, ahead of the real pixel data.
  padded.insert(padded.begin() + HeaderChunkEnd, std::begin(emptyDataChunk), std::end(emptyDataChunk));
  padded.insert(padded.begin() + HeaderChunkEnd, std::begin(emptyDataChunk), std::end(emptyDataChunk));
  TBitmap expected, actual;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), expected));
  ASSERT_TRUE(DecodePng(padded.data(), padded.size(), actual));
  for (int y = 0; y < 7; ++y) EXPECT_EQ(std::memcmp(actual.ScanLine(y), expected.ScanLine(y), 9 * 4), 0) << y;
}

TEST(PngDecoder, APictureDeflateShrinksAlmostAllItCanStillDecodes) {
  // A freshly made bitmap is all zero, so its 1024 * 512 * 4 = 2,097,152 pixel bytes deflate to a
  // tiny file. Decoding must not refuse the file for expanding that far.
  TBitmap uniform(1024, 512);
  std::vector<std::uint8_t> file = reference_png::EncodeImage(uniform);
  TBitmap image;
  ASSERT_TRUE(DecodePng(file.data(), file.size(), image)) << file.size() << " bytes";
  EXPECT_EQ(image.Width(), 1024);
  EXPECT_EQ(image.Height(), 512);
}

}  // namespace
