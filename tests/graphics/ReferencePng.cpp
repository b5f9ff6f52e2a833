/*
 * Produces PNG files with libpng and reads them back with it, all in memory. EncodeRandom builds
 * random samples for a colour type and bit depth, packs them into PNG's row layout and hands them
 * to Write along with any palette or tRNS data. EncodeImage does the same for a 32-bit bitmap by
 * reordering its bytes to RGBA. Write and Decode route libpng's I/O through AppendToVector and
 * ReadFromVector, whose io pointer is an output vector or a Reader. Decode asks libpng for
 * transforms that turn any input into 8-bit four-channel pixels, written straight into the
 * bitmap's scan lines.
 */
#include "graphics/ReferencePng.h"

#include <png.h>

#include <cstring>
#include <random>

namespace reference_png {
namespace {

// libpng's write callback: the io pointer that Write registers is the output vector, and each
// chunk of encoded bytes is appended in the order libpng emits it.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output stays in memory, so there is nothing to flush.
void Flush(png_structp) {}

// Read cursor over an encoded file: ReadFromVector copies from file starting at offset and then
// advances offset.
struct Reader {
  const std::vector<std::uint8_t>* file;
  std::size_t offset;
};

// libpng's read callback. A request past the end calls png_error, which jumps back to the setjmp
// in Decode, so a truncated file makes Decode return false.
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
  if (reader->offset + length > reader->file->size()) png_error(png, "truncated");
  std::memcpy(data, reader->file->data() + reader->offset, length);
  reader->offset += length;
}

// Samples per pixel for a colour type, where a palette pixel is one index. Any type not listed,
// RGBA among them, counts as four.
int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// Rows of packed samples, written with libpng's own packing.
std::vector<std::uint8_t> Write(int width, int height, int colorType, int bitDepth, bool interlaced,
                                const std::vector<std::vector<std::uint8_t>>& rows,
                                const std::vector<png_color>& palette, const std::vector<png_byte>& paletteAlpha,
                                const png_color_16* transparent) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToVector, Flush);
  png_set_IHDR(png, info, width, height, bitDepth, colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Only palette shapes from EncodeRandom pass a palette; EncodeImage passes none.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // tRNS holds either palette alphas or one transparent colour. Palette alphas take precedence if
  // both are given, although EncodeRandom never passes both.
  if (!paletteAlpha.empty()) {
    png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
  } else if (transparent) {
    png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16p>(transparent));
  }
  std::vector<png_bytep> pointers;
  for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
  // PNG_TRANSFORM_IDENTITY makes png_write_png write the rows unchanged, so they must already be
  // packed exactly as PNG stores them. The pointers must stay valid until png_write_png returns.
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeRandom(const PngShape& shape, int width, int height, std::uint32_t seed) {
  std::mt19937 random(seed);
  int channels = Channels(shape.colorType);
  // For example, depth 4 gives 15 and depth 16 gives 65535.
  std::uint32_t maxSample = (1u << shape.bitDepth) - 1;
  // The palette size is capped both by the number of indices the depth can hold and by 256: depth
  // 2 gives 4 entries, and depth 8 gives 256.
  int paletteSize = shape.colorType == PNG_COLOR_TYPE_PALETTE ? static_cast<int>(std::min(maxSample + 1, 256u)) : 0;
  // Palette images draw indices below paletteSize; every other type draws values from 0 to
  // maxSample.
  std::uniform_int_distribution<std::uint32_t> sample(0, paletteSize ? paletteSize - 1 : maxSample);
  std::uniform_int_distribution<int> byte(0, 255), quarter(0, 3);

  std::vector<std::vector<std::uint32_t>> samples(height, std::vector<std::uint32_t>(width * channels));
  for (auto& row : samples) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Each channel copies its left neighbour with a one-in-four chance, decided separately for
        // each channel. A whole multi-channel pixel therefore repeats less often than one in four.
        row[x * channels + c] = x > 0 && quarter(random) == 0 ? row[(x - 1) * channels + c] : sample(random);
      }
    }
  }
  // Pack: sub-byte depths most significant bits first, 16 bits big-endian.
  std::vector<std::vector<std::uint8_t>> rows;
  for (const auto& row : samples) {
    // Bytes per row are rounded up and zero-filled, because sub-byte samples are ORed in. For
    // example, 5 grey pixels at depth 2 give (10 + 7) / 8 = 2 bytes.
    std::vector<std::uint8_t> packed((width * channels * shape.bitDepth + 7) / 8, 0);
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (shape.bitDepth == 16) {
        packed[i * 2] = static_cast<std::uint8_t>(row[i] >> 8);
        packed[i * 2 + 1] = static_cast<std::uint8_t>(row[i]);
      } else if (shape.bitDepth == 8) {
        packed[i] = static_cast<std::uint8_t>(row[i]);
      } else {
        std::size_t bit = i * shape.bitDepth;
        // The first sample takes the highest bits. For depth 2 and i = 1, bit is 2 and the shift
        // is 8 - 2 - 2 = 4, so the sample fills bits 5..4 of byte 0.
        packed[bit / 8] |= static_cast<std::uint8_t>(row[i] << (8 - shape.bitDepth - bit % 8));
      }
    }
    rows.push_back(std::move(packed));
  }
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  // Each entry takes three random bytes, and a fourth for its alpha when tRNS is requested.
  // paletteAlpha therefore has either paletteSize entries or none.
  for (int i = 0; i < paletteSize; ++i) {
    palette.push_back(png_color{static_cast<png_byte>(byte(random)), static_cast<png_byte>(byte(random)),
                                static_cast<png_byte>(byte(random))});
    if (shape.transparencyChunk) paletteAlpha.push_back(static_cast<png_byte>(byte(random)));
  }
  png_color_16 transparent{};
  // Non-palette shapes use the first pixel of the first row as the transparent colour. Grey and
  // red both take its first sample, and green and blue are set only when there are at least three
  // channels. This needs a height of at least one.
  bool hasTransparent = shape.transparencyChunk && paletteSize == 0;
  if (hasTransparent) {
    const auto& first = samples[0];
    transparent.gray = static_cast<png_uint_16>(first[0]);
    transparent.red = static_cast<png_uint_16>(first[0]);
    if (channels >= 3) {
      transparent.green = static_cast<png_uint_16>(first[1]);
      transparent.blue = static_cast<png_uint_16>(first[2]);
    }
  }
  return Write(width, height, shape.colorType, shape.bitDepth, shape.interlaced, rows, palette, paletteAlpha,
               hasTransparent ? &transparent : nullptr);
}

std::vector<std::uint8_t> EncodeImage(const TBitmap& image, bool interlaced) {
  std::vector<std::vector<std::uint8_t>> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::vector<std::uint8_t> row(image.Width() * 4);
    const std::uint8_t* p = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x, p += 4) {
      // The bitmap stores blue, green, red, alpha. Swapping bytes 0 and 2 gives PNG's RGBA order,
      // and alpha is copied unchanged.
      row[x * 4] = p[2];
      row[x * 4 + 1] = p[1];
      row[x * 4 + 2] = p[0];
      row[x * 4 + 3] = p[3];
    }
    rows.push_back(std::move(row));
  }
  return Write(image.Width(), image.Height(), PNG_COLOR_TYPE_RGBA, 8, interlaced, rows, {}, {}, nullptr);
}

bool Decode(const std::vector<std::uint8_t>& file, TBitmap& image) {
  // The bitmap is made 32-bit and emptied first. A failure after this point leaves it empty, and
  // the error path below empties it again.
  image.SetPixelFormat(pf32bit);
  image.SetSize(0, 0);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Reader reader{&file, 0};
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
  // Any libpng error, including the truncation raised by ReadFromVector, longjmps here. The
  // structs are destroyed and Decode reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    image.SetSize(0, 0);
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromVector);
  png_read_info(png, info);
  // These transforms must be set after png_read_info and before png_read_update_info. expand turns
  // palette, low-depth grey and tRNS into 8-bit channels with alpha, and strip_16 keeps the high
  // byte. bgr swaps to the bitmap's byte order, and add_alpha puts 0xFF last wherever the file has
  // no alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // With this call, png_read_image merges the Adam7 passes into whole rows instead of delivering
  // only the first pass.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  int width = static_cast<int>(png_get_image_width(png, info));
  int height = static_cast<int>(png_get_image_height(png, info));
  image.SetSize(width, height);
  // The row pointers aim into the bitmap's own scan lines, so libpng writes its four bytes per
  // pixel directly in place.
  for (int y = 0; y < height; ++y) rows.push_back(image.ScanLine(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace reference_png
