#pragma once
// The small values the drawing routines take: the colours of what they draw,
// the rectangle of the screen it covers, and the column that centres a text.
#include <cstdint>

namespace zarvo {

// Foreground on background, PC colour numbers 0 to 15; a background above 7
// loses its top bit in the attribute (see MakeAttribute).
struct Colours {
  std::int16_t fg, bg;
};

// Rows top to bottom and columns left to right, 1 based, edges included.
struct Box {
  std::int16_t top, left, bottom, right;
};

// As a column, centres the text on its row (PrintAt, AskKey, EditField).
constexpr std::int16_t kCentredColumn = 0;

}  // namespace zarvo
