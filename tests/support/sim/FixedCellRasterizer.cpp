/*
 * Lays out text as a grid of fixed-size cells and either measures it or inks it into a coverage
 * mask. Both entry points count the call and share one Render template for wide and ANSI text.
 * Render splits the text into lines of cells, optionally breaks them to the box width, and then
 * either sets the box to the text's extent or aligns each line and inks its non-blank cells.
 */
#include "sim/FixedCellRasterizer.h"

#include <algorithm>
#include <vector>

#include "platform/WindowsConstants.h"

namespace sim {
namespace {

constexpr int SystemFontHeight = 16;
constexpr int TabCells = 8;
constexpr std::uint8_t Ink = 255;

// A line as cells: a character code per cell, 0 for blank cells.
using Line = std::vector<char32_t>;

// Starts with one empty line, so empty text still measures one line high.
template <typename Text>
std::vector<Line> SplitLines(const Text& text, std::uint32_t format) {
  std::vector<Line> lines(1);
  for (auto ch : text) {
    // Converting through the unsigned form of the character type keeps ANSI bytes above 0x7F from
    // sign-extending.
    char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<decltype(ch)>>(ch));
    if (c == U'\r') continue;
    if (c == U'\n') {
      // With DT_SINGLELINE a line feed is dropped, so the text runs on in the same line; carriage
      // returns are dropped in either case.
      if (!(format & DT_SINGLELINE)) lines.emplace_back();
      continue;
    }
    if (c == U'\t') {
      if (format & DT_EXPANDTABS) {
        // The do-while always adds at least one blank and stops at the next multiple of eight
        // cells: a tab after "ab" adds six blanks, and a tab at cell 8 adds eight. Without
        // DT_EXPANDTABS the tab adds nothing.
        do {
          lines.back().push_back(0);
        } while (lines.back().size() % TabCells != 0);
      }
      continue;
    }
    lines.back().push_back(c == U' ' ? 0 : c);
  }
  return lines;
}

// Breaks lines at blank cells so that each fits `maxCells`; a word longer
// than that stays whole on its own line.
std::vector<Line> BreakWords(const std::vector<Line>& lines, int maxCells) {
  std::vector<Line> result;
  for (const Line& line : lines) {
    Line current;
    std::size_t i = 0;
    while (i < line.size()) {
      std::size_t wordEnd = i;
      while (wordEnd < line.size() && line[wordEnd] != 0) ++wordEnd;
      std::size_t blankEnd = wordEnd;
      while (blankEnd < line.size() && line[blankEnd] == 0) ++blankEnd;
      Line word(line.begin() + i, line.begin() + wordEnd);
      // A word is never split; if it is longer than maxCells and current is empty, it is placed on
      // its own line.
      if (!current.empty() && static_cast<int>(current.size() + word.size()) > maxCells) {
        while (!current.empty() && current.back() == 0) current.pop_back();
        result.push_back(current);
        current.clear();
      }
      current.insert(current.end(), line.begin() + i, line.begin() + blankEnd);
      i = blankEnd;
    }
    while (!current.empty() && current.back() == 0) current.pop_back();
    result.push_back(current);
  }
  return result;
}

// Inks the columns from left up to, but not including, left + cellWidth - 1, or the full width
// when bold, and the rows from top + 1 up to, but not including, top + cellHeight - 1, or down to
// the bottom row when underlined. For an 8 x 16 cell at 0, 0 that is x 0..6 and y 1..14. Pixels
// outside the clip box or the mask are skipped, which also skips negative coordinates.
void InkCell(const platform::FontDescription& font, int left, int top, int cellWidth, int cellHeight,
             const platform::TextBox& clip, const platform::CoverageMask& mask) {
  int inkRight = left + (font.bold ? cellWidth : cellWidth - 1);
  int inkTop = top + 1;
  int inkBottom = top + (font.underline ? cellHeight : cellHeight - 1);
  for (int y = std::max({inkTop, clip.top, 0}); y < std::min({inkBottom, clip.bottom, mask.height}); ++y) {
    for (int x = std::max({left, clip.left, 0}); x < std::min({inkRight, clip.right, mask.width}); ++x) {
      mask.coverage[y * mask.width + x] = Ink;
    }
  }
}

template <typename Text>
int Render(const platform::FontDescription& font, const Text& text, platform::TextBox& box, std::uint32_t format,
           const platform::CoverageMask* mask) {
  int cellWidth = FixedCellRasterizer::CellWidth(font);
  int cellHeight = FixedCellRasterizer::CellHeight(font);
  std::vector<Line> lines = SplitLines(text, format);
  if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
    // The width is counted in whole cells and is at least one; a 100-pixel box with 8-pixel cells
    // holds 12.
    lines = BreakWords(lines, std::max(1, (box.right - box.left) / cellWidth));
  }
  int textHeight = static_cast<int>(lines.size()) * cellHeight;
  // Measuring sets the box's right and bottom edges from the widest line and the line count and
  // draws nothing; empty text gives a width of zero and a height of one cell.
  if (format & DT_CALCRECT) {
    std::size_t widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.size());
    box.right = box.left + static_cast<int>(widest) * cellWidth;
    box.bottom = box.top + textHeight;
    return textHeight;
  }
  int top = box.top;
  if (format & DT_SINGLELINE) {
    // For a single line in a box 40 pixels high with 16-pixel cells, the line starts 12 pixels
    // below the top.
    if (format & DT_VCENTER) top = box.top + (box.bottom - box.top - cellHeight) / 2;
    // DT_BOTTOM is tested after DT_VCENTER, so it wins when both are set.
    if (format & DT_BOTTOM) top = box.bottom - cellHeight;
  }
  for (const Line& line : lines) {
    int lineWidth = static_cast<int>(line.size()) * cellWidth;
    int left = box.left;
    // A line wider than the box gets a negative offset here, and InkCell's clipping trims both
    // sides.
    if (format & DT_CENTER) left = box.left + (box.right - box.left - lineWidth) / 2;
    // DT_RIGHT is tested after DT_CENTER and wins when both are set.
    if (format & DT_RIGHT) left = box.right - lineWidth;
    // With no mask the layout still advances and the text height is still returned, which lets a
    // call measure without drawing.
    for (std::size_t i = 0; i < line.size() && mask; ++i) {
      if (line[i] != 0) InkCell(font, left + static_cast<int>(i) * cellWidth, top, cellWidth, cellHeight, box, *mask);
    }
    top += cellHeight;
  }
  return textHeight;
}

}  // namespace

int FixedCellRasterizer::CellHeight(const platform::FontDescription& font) {
  // A negative height counts by its size, so a height of -12 gives 12-pixel cells, and zero gives
  // 16.
  return font.height == 0 ? SystemFontHeight : std::abs(font.height);
}

// Half the height, at least one pixel; a height of 12 gives 6-pixel-wide cells.
int FixedCellRasterizer::CellWidth(const platform::FontDescription& font) { return std::max(1, CellHeight(font) / 2); }

int FixedCellRasterizer::RenderText(const platform::FontDescription& font, const String& text, platform::TextBox& box,
                                    std::uint32_t format, const platform::CoverageMask* mask) {
  ++calls_;
  return Render(font, text, box, format, mask);
}

int FixedCellRasterizer::RenderTextAnsi(const platform::FontDescription& font, const AnsiString& text,
                                        platform::TextBox& box, std::uint32_t format,
                                        const platform::CoverageMask* mask) {
  ++calls_;
  return Render(font, text, box, format, mask);
}

}  // namespace sim
