#pragma once
// Text written straight into the cell model, and text printed at a place.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

// Writes the text into the cells from (row, column) on, running on into the
// next row past column 80; the cursor and the current colours stay as they are.
void PutText(Console& pc, const std::string& text, std::int16_t row, std::int16_t column,
             std::uint8_t attribute);
// Sets the colours, moves the cursor and prints the text there. Column 0
// centres the text on the line, a negative column centres it on that column;
// returns the column used.
std::int16_t PrintAt(Console& pc, std::int16_t row, std::int16_t column, Colours colours,
                     const std::string& text);

}  // namespace zarvo
