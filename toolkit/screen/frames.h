#pragma once
// Framed boxes and the dividers inside them, drawn with PutText.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

// Frame styles 1 to 4 (double, double across, double down, single), 5 to 8
// the same with a shadow; style 0 clears the box without frame or title.
void DrawWindow(Console& pc, Box box, std::int16_t style, Colours colours, const std::string& title);
// Styles 1 to 4 draw a horizontal line on row `line.top` from `line.left` to
// `line.right`; styles 5 to 8 a vertical one in column `line.left` from
// `line.top` to `line.bottom`; end pieces at both ends.
void DrawDivider(Console& pc, Box line, std::int16_t style, Colours colours);

}  // namespace zarvo
