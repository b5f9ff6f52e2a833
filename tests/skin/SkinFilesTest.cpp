// The rendered skin as the program loads it: every file at the size the
// program draws it, every caption readable on the face behind it, an
// animation that moves, and a window whose corners are really rounded.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Size {
  int width;
  int height;
};

// A skin file's path under the skin folder and the pixel size it must have.
struct SkinFile {
  std::string name;
  Size size;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top down

  // Four bytes a pixel, rows packed with no padding; the index is computed in size_t, and nothing
  // checks x or y against the picture's size.
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

std::optional<Picture> ReadSkinPng(const std::string& name) {
  // TUNARA_SKIN_FOLDER is joined to the name as it stands, and no separator is added.
  const std::string path = TUNARA_SKIN_FOLDER + name;
  png_image image{};
  // libpng's simplified API needs the version set in a zeroed png_image before reading begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format is set after the header is read, so finish_read converts whatever the file holds to
  // 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  // A row stride of 0 asks libpng for packed rows, the layout At expects; a failure at either step
  // gives nullopt.
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

Picture LoadSkinPng(const std::string& name) {
  std::optional<Picture> picture = ReadSkinPng(name);
  // A failure is recorded without stopping the test: the caller gets a 0 x 0 picture and carries
  // on.
  if (!picture) ADD_FAILURE() << "cannot read " << TUNARA_SKIN_FOLDER << name;
  return picture.value_or(Picture{});
}

constexpr int AnimationFrames = 40;

std::string AnimationFrame(int frame) {
  char name[32];
  // The frame number is padded to five digits: frame 7 gives ani_final/lava_2_00007.png, 26
  // characters, well inside the buffer.
  std::snprintf(name, sizeof name, "ani_final/lava_2_%05d.png", frame);
  return name;
}

void AddLooks(std::vector<SkinFile>& files, const std::string& baseName, std::initializer_list<const char*> suffixes,
              Size size) {
  // One entry per look, all the same size: the four looks of "x/x" give x/x_n.png, x/x_o.png,
  // x/x_d.png and x/x_x.png.
  for (const char* suffix : suffixes) files.push_back({baseName + suffix + ".png", size});
}

// Every file the program loads, at the size its coordinates are laid out for.
std::vector<SkinFile> SkinFiles() {
  std::vector<SkinFile> files = {
      {"BG.png", {780, 620}},
      {"Auto_BG.png", {702, 448}},
      {"inner-BG.png", {734, 376}},
      {"TAB/tab-n.png", {160, 35}},
      {"TAB/tab-o.png", {160, 35}},
      {"TAB/line.png", {766, 2}},
      {"on.off/btm_n.png", {100, 28}},
      {"on.off/btm_d.png", {100, 28}},
      {"001.png", {640, 2}},
      {"combo box/BG.png", {220, 104}},
      {"Scroll4-verticle/Scroll_bar_n_01.png", {14, 4}},
      {"Scroll4-verticle/Scroll_bar_n_02.png", {14, 4}},
      {"Scroll4-verticle/Scroll_bar_n_03.png", {14, 4}},
      {"Scroll4-verticle/Scroll_dynamic-01.png", {14, 4}},
      {"Scroll4-verticle/Scroll_dynamic-02.png", {14, 4}},
      {"Scroll4-verticle/Scroll_dynamic-03.png", {14, 4}},
      {"icons/system.png", {80, 80}},
      {"icons/environment.png", {80, 80}},
      {"icons/performance.png", {80, 80}},
      {"icons/browser.png", {80, 80}},
      {"icons/secure_pic01.png", {96, 96}},
      {"icons/firmware_pic01.png", {96, 96}},
      {"popup/S.png", {604, 192}},
      {"summary/Auto_Summary_bg.png", {546, 590}},
      {"summary/check.png", {20, 20}},
      {"summary/check2.png", {20, 20}},
      {"summary/Line4.png", {500, 2}},
  };
  // auto deduces std::initializer_list<const char*>, the type AddLooks takes.
  const auto fourLooks = {"_n", "_o", "_d", "_x"};
  AddLooks(files, "x/x", fourLooks, {30, 30});
  AddLooks(files, "TAB/next", fourLooks, {24, 24});
  AddLooks(files, "TAB/next_left", fourLooks, {24, 24});
  AddLooks(files, "Apply button/applybutton", fourLooks, {120, 30});
  AddLooks(files, "redo/default", fourLooks, {22, 22});
  AddLooks(files, "Scroll4-verticle/Scroll_up", fourLooks, {14, 14});
  AddLooks(files, "Scroll4-verticle/Scroll_down", fourLooks, {14, 14});
  // The check box has six looks instead of four.
  AddLooks(files, "check_box/check", {"_n", "_o", "_un", "_c_n", "_c_o", "_c_un"}, {16, 16});
  for (int frame = 0; frame < AnimationFrames; ++frame) files.push_back({AnimationFrame(frame), {290, 290}});
  return files;
}

TEST(SkinFilesTest, EveryFileIsThereAtItsSize) {
  for (const SkinFile& file : SkinFiles()) {
    std::optional<Picture> picture = ReadSkinPng(file.name);
    // A missing file is reported and skipped, so the remaining files are still checked.
    if (!picture) {
      ADD_FAILURE() << file.name << " is missing or unreadable";
      continue;
    }
    EXPECT_EQ(picture->width, file.size.width) << file.name;
    EXPECT_EQ(picture->height, file.size.height) << file.name;
  }
}

// Colours in sRGB, 0 to 255 a channel.
struct Colour {
  double r, g, b;
};

// WCAG 2 relative luminance.
double Luminance(Colour c) {
  auto linear = [](double channel) {
    const double s = channel / 255.0;
    // Converts an sRGB channel to linear light by the WCAG 2 formula: 255 gives 1 and 0 gives 0,
    // so white has luminance 1 and black 0.
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastRatio(Colour a, Colour b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  // The 0.05 terms keep black from dividing by zero. White on black gives 1.05 / 0.05 = 21, the
  // largest ratio, and equal colours give 1; the order of the arguments does not matter.
  return (lighter + 0.05) / (darker + 0.05);
}

struct Region {
  int x, y, width, height;
};

struct Point {
  int x, y;
};

// The mean colour of a region of a face. Faces that stand alone (a button,
// a dialog on the desktop) weigh each pixel by its alpha; a picture drawn on
// the backdrop at `onBackdrop` is first laid over BG.png there, so its
// translucent pixels count as what shows through them.
Colour MeanColour(const Picture& face, Region region, std::optional<Point> onBackdrop, const Picture& backdrop) {
  double r = 0, g = 0, b = 0, weight = 0;
  for (int y = region.y; y < region.y + region.height; ++y) {
    for (int x = region.x; x < region.x + region.width; ++x) {
      const std::uint8_t* p = face.At(x, y);
      const double alpha = p[3] / 255.0;
      // On the backdrop every pixel weighs 1, and a pixel of alpha 0 counts wholly as the BG.png
      // pixel under it; on a face that stands alone the same pixel counts for nothing.
      if (onBackdrop) {
        // The face's pixel (x, y) lies at onBackdrop + (x, y) on BG.png; only the face's size is
        // checked before this read.
        const std::uint8_t* under = backdrop.At(onBackdrop->x + x, onBackdrop->y + y);
        r += p[0] * alpha + under[0] * (1 - alpha);
        g += p[1] * alpha + under[1] * (1 - alpha);
        b += p[2] * alpha + under[2] * (1 - alpha);
        weight += 1;
      } else {
        r += p[0] * alpha;
        g += p[1] * alpha;
        b += p[2] * alpha;
        weight += alpha;
      }
    }
  }
  // A region with no weight at all is taken as black; this can happen only for a face that stands
  // alone and is fully transparent there.
  return weight > 0 ? Colour{r / weight, g / weight, b / weight} : Colour{0, 0, 0};
}

// The WCAG 2 minimum contrast for normal text.
constexpr double ReadableContrast = 4.5;

constexpr Colour LabelGrey{210, 210, 210};
constexpr Colour Mint{59, 255, 220};
constexpr Colour White{255, 255, 255};
constexpr Colour Black{0, 0, 0};
constexpr Colour TabGrey{109, 109, 109};
constexpr Colour CheckedTabRed{229, 0, 3};
constexpr Colour SwitchRed{255, 0, 0};

struct TextOnFace {
  const char* text;
  Colour colour;
  const char* file;
  Region region;  // where the text stands
  std::optional<Point> onBackdrop;
};

// Each caption colour is checked against the mean of its whole area; the onBackdrop points place
// inner-BG.png and Auto_BG.png on BG.png, and the other faces stand alone.
const TextOnFace TextsOnFaces[] = {
    {"label", LabelGrey, "BG.png", {0, 90, 780, 530}, std::nullopt},
    {"comment", Mint, "BG.png", {0, 90, 780, 530}, std::nullopt},
    {"label", LabelGrey, "inner-BG.png", {2, 2, 730, 372}, Point{20, 192}},
    {"comment", Mint, "inner-BG.png", {2, 2, 730, 372}, Point{20, 192}},
    {"description", LabelGrey, "Auto_BG.png", {20, 63, 650, 70}, Point{39, 122}},
    {"comment", Mint, "Auto_BG.png", {20, 63, 650, 70}, Point{39, 122}},
    {"message", LabelGrey, "popup/S.png", {17, 55, 568, 64}, std::nullopt},
    {"link", Mint, "popup/S.png", {17, 55, 568, 64}, std::nullopt},
    {"summary row", LabelGrey, "summary/Auto_Summary_bg.png", {13, 76, 520, 434}, std::nullopt},
    {"summary status", Mint, "summary/Auto_Summary_bg.png", {13, 76, 520, 434}, std::nullopt},
    {"button caption", White, "Apply button/applybutton_n.png", {0, 0, 120, 30}, std::nullopt},
    {"hovered button caption", White, "Apply button/applybutton_o.png", {0, 0, 120, 30}, std::nullopt},
    {"pressed button caption", White, "Apply button/applybutton_d.png", {0, 0, 120, 30}, std::nullopt},
    {"unchecked tab caption", TabGrey, "TAB/tab-n.png", {0, 0, 160, 35}, std::nullopt},
    {"checked tab caption", CheckedTabRed, "TAB/tab-o.png", {0, 0, 160, 35}, std::nullopt},
    {"switch caption", SwitchRed, "on.off/btm_n.png", {0, 0, 100, 28}, std::nullopt},
    {"optimized switch caption", Black, "on.off/btm_d.png", {0, 0, 100, 28}, std::nullopt},
};

TEST(SkinFilesTest, EveryCaptionIsReadableOnTheFaceBehindIt) {
  // BG.png is loaded once and serves as the backdrop for every entry.
  const Picture backdrop = LoadSkinPng("BG.png");
  for (const TextOnFace& text : TextsOnFaces) {
    const Picture face = LoadSkinPng(text.file);
    const Region r = text.region;
    // Guards the reads of the face: a face too small for its area is reported instead of being
    // read past its end.
    if (face.width < r.x + r.width || face.height < r.y + r.height) {
      ADD_FAILURE() << text.file << " is too small for the " << text.text << " area";
      continue;
    }
    const double ratio = ContrastRatio(text.colour, MeanColour(face, r, text.onBackdrop, backdrop));
    // The ratio is shown rounded to two decimals.
    EXPECT_GE(ratio, ReadableContrast) << text.text << " on " << text.file << " in (" << r.x << ", " << r.y << ", "
                                       << r.width << " x " << r.height << "): contrast " << std::round(ratio * 100) / 100
                                       << ":1";
  }
}

// Pixels that a viewer sees change: colour weighed by alpha moves by more
// than a faint dithering step.
int ChangedPixels(const Picture& a, const Picture& b) {
  constexpr int VisibleStep = 8;
  int changed = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.At(x, y);
      const std::uint8_t* q = b.At(x, y);
      for (int channel = 0; channel < 3; ++channel) {
        // Each channel is weighed by alpha with integer division, so fully transparent pixels
        // match whatever their colour, and a pixel counts once when any channel moves by more than
        // 8. Both pictures must be the same size.
        if (std::abs(p[channel] * p[3] / 255 - q[channel] * q[3] / 255) > VisibleStep) {
          ++changed;
          break;
        }
      }
    }
  }
  return changed;
}

std::vector<Picture> AnimationPictures() {
  std::vector<Picture> frames;
  for (int frame = 0; frame < AnimationFrames; ++frame) frames.push_back(LoadSkinPng(AnimationFrame(frame)));
  return frames;
}

bool SameSize(const Picture& a, const Picture& b) {
  // Zero sizes are rejected, so a picture that failed to load never passes as a match.
  return a.width == b.width && a.height == b.height && a.width > 0 && a.height > 0;
}

TEST(SkinAnimationTest, EveryFrameDiffersFromTheNext) {
  constexpr int LeastChange = 50;
  const std::vector<Picture> frames = AnimationPictures();
  // Each of the 39 neighbouring pairs must differ in at least 50 pixels.
  for (int frame = 0; frame + 1 < AnimationFrames; ++frame) {
    if (!SameSize(frames[frame], frames[frame + 1])) {
      ADD_FAILURE() << AnimationFrame(frame) << " and the next frame differ in size or are missing";
      continue;
    }
    EXPECT_GE(ChangedPixels(frames[frame], frames[frame + 1]), LeastChange)
        << AnimationFrame(frame) << " against " << AnimationFrame(frame + 1);
  }
}

TEST(SkinAnimationTest, TheFinishedLookStandsClearlyApartFromTheIdleOne) {
  const Picture idle = LoadSkinPng(AnimationFrame(0));
  const Picture finished = LoadSkinPng(AnimationFrame(AnimationFrames - 1));
  ASSERT_TRUE(SameSize(idle, finished));
  // One pixel in twenty: for 290 x 290 frames, 84100 / 20 = 4205 pixels must differ between the
  // first frame and the last.
  const int leastChange = idle.width * idle.height / 20;
  EXPECT_GE(ChangedPixels(idle, finished), leastChange);
}

// The window is a per-pixel alpha layered window: its backdrop must cut its
// own corners, smoothly, so no square corner or jagged edge shows on any
// desktop.
TEST(SkinWindowEdgeTest, TheBackdropHasRoundedSmoothCorners) {
  constexpr int CornerBox = 12;
  constexpr int LeastEdgePixels = 4;
  const Picture window = LoadSkinPng("BG.png");
  // The picture must be wider and taller than two corner boxes, so the four boxes do not overlap.
  ASSERT_GT(window.width, 2 * CornerBox);
  ASSERT_GT(window.height, 2 * CornerBox);
  // The middle pixel is fully opaque, so the transparency found below belongs to the corners
  // alone.
  EXPECT_EQ(int{window.At(window.width / 2, window.height / 2)[3]}, 255);
  const Point corners[] = {{0, 0}, {window.width - CornerBox, 0}, {0, window.height - CornerBox},
                           {window.width - CornerBox, window.height - CornerBox}};
  for (const Point corner : corners) {
    // The outermost pixel of each box: column 0 or the last column, and row 0 or the last row.
    const int outerX = corner.x == 0 ? 0 : window.width - 1;
    const int outerY = corner.y == 0 ? 0 : window.height - 1;
    EXPECT_EQ(int{window.At(outerX, outerY)[3]}, 0) << "corner pixel (" << outerX << ", " << outerY << ")";
    int partly = 0;
    for (int y = corner.y; y < corner.y + CornerBox; ++y) {
      for (int x = corner.x; x < corner.x + CornerBox; ++x) {
        const std::uint8_t alpha = window.At(x, y)[3];
        // Counts pixels that are neither transparent nor opaque; at least four in each box show a
        // smoothed curve rather than a hard step.
        partly += alpha > 0 && alpha < 255;
      }
    }
    EXPECT_GE(partly, LeastEdgePixels) << "corner at (" << corner.x << ", " << corner.y << ")";
  }
}

}  // namespace
