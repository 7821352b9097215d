#pragma once
// An edited one-line input field on the local keyboard.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

// Shows the label and a field of `width` columns between markers from
// `column` (0 centres both) and returns the text when Enter is pressed. A
// negative `width` starts from `value`; otherwise the field starts blank.
// The text may grow to `longest` characters (at least the width); a longer
// text than the field shows scrolls within it, so the screen keeps its layout.
std::string EditField(Console& pc, std::int16_t row, std::int16_t column, std::int16_t width,
                      Colours colours, const std::string& label, const std::string& value = "",
                      int longest = 0);

}  // namespace zarvo
