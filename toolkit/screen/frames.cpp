#include "toolkit/screen/frames.h"

#include <string>

#include "toolkit/screen/text_placement.h"

namespace zarvo {

namespace {

struct FrameSet {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// Frame styles 1 to 4 in code page 437; styles 5 to 8 add a shadow.
constexpr FrameSet kFrames[] = {
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'},  // double
    {'\xD5', '\xB8', '\xD4', '\xBE', '\xCD', '\xB3'},  // double across, single down
    {'\xD6', '\xB7', '\xD3', '\xBD', '\xC4', '\xBA'},  // single across, double down
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'},  // single
};

struct DividerSet {
  bool horizontal;
  char line, firstEnd, lastEnd;
};

constexpr DividerSet kDividers[] = {
    {true, '\xCD', '\xCC', '\xB9'},  {true, '\xCD', '\xC6', '\xB5'},
    {true, '\xC4', '\xC7', '\xB6'},  {true, '\xC4', '\xC3', '\xB4'},
    {false, '\xBA', '\xCB', '\xCA'}, {false, '\xBA', '\xD2', '\xD0'},
    {false, '\xB3', '\xD1', '\xCF'}, {false, '\xB3', '\xC2', '\xC1'},
};

std::string Repeated(int count, char ch) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ch);
}

void Put(Console& pc, const std::string& text, int row, int column, std::uint8_t attribute) {
  PutText(pc, text, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column), attribute);
}

void DrawShadow(Console& pc, int top, int left, int bottom, int right) {
  for (int row = top + 1; row <= bottom; ++row) Put(pc, " ", row, left - 1, 0);
  Put(pc, Repeated(right - left, ' '), bottom + 1, left - 1, 0);
}

}  // namespace

void DrawWindow(Console& pc, Box box, std::int16_t style, Colours colours, const std::string& title) {
  const auto [top, left, bottom, right] = box;
  const std::uint8_t attribute = MakeAttribute(colours.fg, colours.bg);
  if (style < 1 || style > 8) {
    // No frame (style 0): the rectangle is cleared, without shadow or title.
    std::string blanks = Repeated(right - left + 1, ' ');
    for (int row = top; row <= bottom; ++row) Put(pc, blanks, row, left, attribute);
    return;
  }
  if (style > 4) DrawShadow(pc, top, left, bottom, right);
  const FrameSet& f = kFrames[(style - 1) % 4];
  int inside = right - left - 1;
  Put(pc, f.topLeft + Repeated(inside, f.horizontal) + f.topRight, top, left, attribute);
  std::string middle = f.vertical + Repeated(inside, ' ') + f.vertical;
  for (int row = top + 1; row <= bottom - 1; ++row) Put(pc, middle, row, left, attribute);
  Put(pc, f.bottomLeft + Repeated(inside, f.horizontal) + f.bottomRight, bottom, left, attribute);
  if (!title.empty()) Put(pc, title, top, left + 3, attribute);
}

void DrawDivider(Console& pc, Box line, std::int16_t style, Colours colours) {
  if (style < 1 || style > 8) return;
  const auto [firstRow, firstColumn, lastRow, lastColumn] = line;
  const DividerSet& d = kDividers[style - 1];
  const std::uint8_t attribute = MakeAttribute(colours.fg, colours.bg);
  if (d.horizontal) {
    Put(pc, Repeated(lastColumn - firstColumn, d.line), firstRow, firstColumn, attribute);
  } else {
    for (int row = firstRow + 1; row <= lastRow - 1; ++row)
      Put(pc, std::string(1, d.line), row, firstColumn, attribute);
  }
  Put(pc, std::string(1, d.firstEnd), firstRow, firstColumn, attribute);
  Put(pc, std::string(1, d.lastEnd), lastRow, lastColumn, attribute);
}

}  // namespace zarvo
