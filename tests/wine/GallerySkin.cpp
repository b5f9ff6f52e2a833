/*
 * Writes the flat-coloured PNG skins that the gallery tests load. Each writer builds a shader
 * lambda that maps a pixel position to a straight-alpha colour and passes it to WriteShadedPng,
 * which samples every pixel and saves the result. Folder resolves each path beneath the
 * executable's folder and creates the folders on it first, so the writers need no set-up and can
 * run in any order. Shapes come from InRoundedRect and SegmentDistance, and colours come from a
 * state's one-letter file suffix through StateColour.
 */
#include "wine/GallerySkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/win32/NativeWindows.h"
#include "system/ExecutableFolder.h"
#include "wine/PngFiles.h"

namespace gallery {
namespace {

// Straight-alpha colour of one pixel; a zero alpha leaves it clear.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
constexpr Rgba Opaque(Rgb c) { return {c.r, c.g, c.b, 255}; }
constexpr Rgb White{235, 235, 235};

using Shader = std::function<Rgba(int x, int y)>;

// The path of `under` beside this program, with every folder on it created.
std::wstring Folder(const std::wstring& under) {
  String exe = ExecutableFolder();
  // Copies the executable folder element by element into a wide string.
  std::wstring folder = std::wstring(exe.begin(), exe.end());
  // Each backslash ends one folder level, so "resource\tab\" creates folder+"resource" and then
  // folder+"resource\tab". Anything after the last backslash is a file name and is not created; a
  // call on a folder that already exists has no effect here because its result is ignored.
  for (std::size_t slash = under.find(L'\\'); slash != std::wstring::npos; slash = under.find(L'\\', slash + 1)) {
    CreateDirectoryW((folder + under.substr(0, slash)).c_str(), nullptr);
  }
  return folder + under;
}

void WriteShadedPng(const std::wstring& path, int width, int height, const Shader& shade) {
  std::vector<std::uint8_t> rgba;
  // Casting before multiplying keeps width * height * 4 in size_t rather than int.
  rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba p = shade(x, y);
      // Pixels go row by row from the top, four bytes each in r, g, b, a order.
      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
  }
  std::string narrow(path.begin(), path.end());
  // A failed write is reported with its path, but the test goes on.
  EXPECT_TRUE(::WritePng(narrow, width, height, 4, rgba.data())) << narrow;
}

bool InRoundedRect(int x, int y, int width, int height, int radius) {
  // dx and dy are how far the point lies beyond the rectangle shrunk by `radius` on each side, and
  // zero inside it, so only the corners are cut by a circle. With radius 10, (0,0) gives
  // 10²+10²=200>100 and is outside, while (5,5) gives 50 and is inside.
  int dx = std::max({radius - x, 0, x - (width - 1 - radius)});
  int dy = std::max({radius - y, 0, y - (height - 1 - radius)});
  return dx * dx + dy * dy <= radius * radius;
}

double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0;
  // Projects the point onto the segment; clamping t to [0,1] measures points beyond either end to
  // the nearest endpoint.
  double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// The colour of each visual state, by the suffix of its file.
Rgb StateColour(char suffix) {
  switch (suffix) {
    case 'o':
      return HoverBlue;
    case 'd':
      return PressedBlue;
    case 'x':
      return DisabledDim;
    // Any other suffix, 'n' included, is the normal look.
    default:
      return NormalGrey;
  }
}

// The states every button and arrow skin is written in.
constexpr char StateSuffixes[] = {'n', 'd', 'o', 'x'};

}  // namespace

std::wstring ResourceFolder() { return Folder(L"resource\\"); }
std::wstring ShotFolder() { return Folder(L"gallery\\"); }

void WriteButtonSkin(const std::string& baseName, int width, int height) {
  for (char suffix : StateSuffixes) {
    // baseName may hold backslashes: "Apply button\applybutton" creates "Apply button" and yields
    // applybutton_n.png and the others there.
    std::wstring path =
        Folder(L"resource\\" + std::wstring(baseName.begin(), baseName.end())) + L"_" + wchar_t(suffix) + L".png";
    Rgba fill = Opaque(StateColour(suffix));
    WriteShadedPng(path, width, height,
             [&](int x, int y) { return InRoundedRect(x, y, width, height, height / 3) ? fill : Rgba{}; });
  }
}

void WritePanelSkin(const std::string& name, int width, int height) {
  WriteShadedPng(Folder(L"resource\\" + std::wstring(name.begin(), name.end())), width, height,
           [&](int x, int y) { return InRoundedRect(x, y, width, height, 12) ? Opaque(PanelSlate) : Rgba{}; });
}

void WriteTabSkin(int width, int height) {
  std::wstring folder = Folder(L"resource\\tab\\");
  for (auto [name, colour] : {std::pair{L"tab-n.png", NormalGrey}, std::pair{L"tab-o.png", HoverBlue}}) {
    // Rounded at the top only: the tab stands on the page below it.
    WriteShadedPng(folder + name, width, height,
             [&](int x, int y) { return InRoundedRect(x, y, width, height * 2, 8) ? Opaque(colour) : Rgba{}; });
  }
}

std::wstring WriteCheckMarkSkin(const std::string& name, bool round, bool checked, char stateSuffix) {
  constexpr int Width = 130, Height = 22, Box = 20;
  std::wstring path = ResourceFolder() + std::wstring(name.begin(), name.end()) + (checked ? L"_c" : L"_u") +
                      wchar_t(stateSuffix) + L".png";
  Rgba fill = Opaque(StateColour(stateSuffix));
  WriteShadedPng(path, Width, Height, [&](int x, int y) {
    // Both offsets are measured from pixel centres to the point (11,11), so the disc of radius 10
    // covers the same span as the square from 1 to 20.
    double cx = x - Box / 2.0 + 0.5 - 1, cy = y - Height / 2.0 + 0.5;
    bool inBox = round ? std::hypot(cx, cy) <= Box / 2.0 : x >= 1 && x < 1 + Box && y >= 1 && y < 1 + Box;
    if (!inBox) return Rgba{};
    // An unchecked look is the filled box alone.
    if (!checked) return fill;
    // The radio mark is a dot of radius 4.5; the tick is two strokes, (5,11)–(9,15) and
    // (9,15)–(16,5), and a pixel belongs to the tick within 1.8 of either stroke.
    bool mark = round ? std::hypot(cx, cy) <= 4.5
                      : std::min(SegmentDistance(x, y, 5, 11, 9, 15), SegmentDistance(x, y, 9, 15, 16, 5)) <= 1.8;
    return mark ? Opaque(TickGreen) : fill;
  });
  return path;
}

std::wstring WriteBadge(const std::string& name, int size) {
  std::wstring path = Folder(L"resource\\" + std::wstring(name.begin(), name.end()));
  WriteShadedPng(path, size, size, [&](int x, int y) {
    // 0 at the centre and 1 at the rim. Alpha is 255·(1−d)·3, clamped, so it is opaque up to d=2/3
    // and fades to clear at the rim: d=0.8 gives 153.
    double fromCentre = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
    Rgba p = Opaque(ThumbOrange);
    p.a = static_cast<std::uint8_t>(std::clamp(255.0 * (1.0 - fromCentre) * 3.0, 0.0, 255.0));
    return p;
  });
  return path;
}

void WriteScrollBarSkin() {
  constexpr int Width = 14;
  std::wstring folder = Folder(L"resource\\Scroll4-verticle\\");
  for (char suffix : StateSuffixes) {
    Rgba fill = Opaque(StateColour(suffix));
    for (bool up : {true, false}) {
      // A light arrow on a square in the state colour.
      WriteShadedPng(folder + (up ? L"Scroll_up_" : L"Scroll_down_") + wchar_t(suffix) + L".png", Width, Width,
               [&](int x, int y) {
                 // tip counts rows from the arrow's point, rows 4 to 9 for either arrow. Each row
                 // spans |2x+1−14| ≤ 2·tip, so tip 0 is empty, tip 1 covers x 6–7 and tip 5 covers
                 // x 2–11.
                 int tip = up ? y - 4 : 9 - y;
                 bool arrow = tip >= 0 && tip <= 5 && std::abs(2 * x + 1 - Width) <= 2 * tip;
                 return arrow ? Opaque(White) : fill;
               });
    }
  }
  // Track and thumb: rounded ends, a middle that is stretched.
  struct Part {
    const wchar_t* file;
    int height;
    Rgb colour;
    int roundedEnd;  // -1 top, 0 none, 1 bottom
  };
  // Ends are 6 rows for the track and 5 for the thumb, and the 4-row middles are stretched.
  const Part parts[] = {{L"Scroll_bar_n_01.png", 6, TrackBrown, -1},   {L"Scroll_bar_n_02.png", 4, TrackBrown, 0},
                        {L"Scroll_bar_n_03.png", 6, TrackBrown, 1},    {L"Scroll_dynamic-01.png", 5, ThumbOrange, -1},
                        {L"Scroll_dynamic-02.png", 4, ThumbOrange, 0}, {L"Scroll_dynamic-03.png", 5, ThumbOrange, 1}};
  for (const Part& part : parts) {
    WriteShadedPng(folder + part.file, Width, part.height, [&](int x, int y) {
      // fromEnd is the row's distance from the rounded edge, so a bottom piece is tested upside
      // down.
      int fromEnd = part.roundedEnd < 0 ? y : part.height - 1 - y;
      // The test uses a rectangle twice the piece's height, so only the corners at the near end
      // are cut. For a 6-row track end with radius 5, (0,0) gives 50>25 and stays clear.
      bool inside = part.roundedEnd == 0 || InRoundedRect(x, fromEnd, Width, 2 * part.height, 5);
      return inside ? Opaque(part.colour) : Rgba{};
    });
  }
}

}  // namespace gallery
