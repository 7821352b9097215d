#include <cstdlib>

#include "toolkit/screen/windows.h"

namespace zarvo {

void PutText(Console& pc, const std::string& text, const std::int16_t& row,
             const std::int16_t& column, const std::int16_t& attribute) {
  // The text buffer is one run of cells, row after row: text past column 80
  // goes on at the start of the next row. Cells beyond the buffer are dropped.
  CellScreen& screen = pc.screen();
  int cell = (row - 1) * CellScreen::kCols + (column - 1);
  for (unsigned char ch : text) {
    if (cell >= 0 && cell < CellScreen::kRows * CellScreen::kCols)
      screen.put(cell / CellScreen::kCols + 1, cell % CellScreen::kCols + 1, ch,
                 static_cast<std::uint8_t>(attribute));
    ++cell;
  }
}

void PrintAt(Console& pc, const std::int16_t& row, std::int16_t& column, const std::int16_t& fg,
             const std::int16_t& bg, const std::string& text) {
  CellScreen& screen = pc.screen();
  screen.setColours(fg, bg);
  int half = static_cast<int>(text.size() / 2);
  if (column == 0) {
    column = static_cast<std::int16_t>(CellScreen::kCols / 2 - half);
  } else if (column < 0) {
    column = static_cast<std::int16_t>(std::abs(column) - half);
  }
  screen.moveCursor(row, column);
  screen.write(text);
}

}  // namespace zarvo
