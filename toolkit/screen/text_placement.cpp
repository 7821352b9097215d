#include "toolkit/screen/text_placement.h"

#include <cstdlib>

namespace zarvo {

void PutText(Console& pc, const std::string& text, std::int16_t row, std::int16_t column,
             std::uint8_t attribute) {
  // The text buffer is one run of cells, row after row: text past column 80
  // goes on at the start of the next row. Cells beyond the buffer are dropped.
  CellScreen& screen = pc.screen();
  int cell = (row - 1) * CellScreen::kCols + (column - 1);
  for (unsigned char ch : text) {
    if (cell >= 0 && cell < CellScreen::kRows * CellScreen::kCols)
      screen.put(cell / CellScreen::kCols + 1, cell % CellScreen::kCols + 1, ch, attribute);
    ++cell;
  }
}

std::int16_t PrintAt(Console& pc, std::int16_t row, std::int16_t column, Colours colours,
                     const std::string& text) {
  CellScreen& screen = pc.screen();
  screen.setColours(colours.fg, colours.bg);
  int half = static_cast<int>(text.size() / 2);
  if (column == 0) {
    column = static_cast<std::int16_t>(CellScreen::kCols / 2 - half);
  } else if (column < 0) {
    column = static_cast<std::int16_t>(std::abs(column) - half);
  }
  screen.moveCursor(row, column);
  screen.write(text);
  return column;
}

}  // namespace zarvo
