#pragma once
// The two small values the drawing routines take: the colours of what they
// draw and the rectangle of the screen it covers.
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

}  // namespace zarvo
