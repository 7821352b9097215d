#include "platform/cell_screen.h"

#include <algorithm>

namespace zarvo {

namespace {
bool Inside(int row, int col) {
  return row >= 1 && row <= CellScreen::kRows && col >= 1 && col <= CellScreen::kCols;
}
int Index(int row, int col) { return (row - 1) * CellScreen::kCols + (col - 1); }
}  // namespace

CellScreen::CellScreen() = default;

Cell CellScreen::cell(int row, int col) const {
  return Inside(row, col) ? cells_[Index(row, col)] : Cell{};
}

void CellScreen::put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (Inside(row, col)) cells_[Index(row, col)] = Cell{ch, attr};
}

std::string CellScreen::rowText(int row) const {
  std::string text;
  for (int col = 1; col <= kCols; ++col) text += static_cast<char>(cell(row, col).ch);
  return text;
}

void CellScreen::moveCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorCol_ = std::clamp(col, 1, kCols);
}

void CellScreen::setCursorShape(int startLine, int endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
}

void CellScreen::setColours(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 7;
}

void CellScreen::setWindow(int top, int bottom) {
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, top, kRows);
  winTop_ = top;
  winBottom_ = bottom;
  moveCursor(winTop_, 1);
}

void CellScreen::clearWindow() {
  for (int row = winTop_; row <= winBottom_; ++row)
    for (int col = 1; col <= kCols; ++col) put(row, col, ' ', attribute());
  moveCursor(winTop_, 1);
}

void CellScreen::clearAll() {
  winTop_ = 1;
  winBottom_ = kRows;
  clearWindow();
}

void CellScreen::scrollWindow() {
  for (int row = winTop_; row < winBottom_; ++row)
    for (int col = 1; col <= kCols; ++col) cells_[Index(row, col)] = cells_[Index(row + 1, col)];
  for (int col = 1; col <= kCols; ++col) put(winBottom_, col, ' ', attribute());
}

void CellScreen::advanceLine() {
  cursorCol_ = 1;
  if (cursorRow_ < winTop_ || cursorRow_ > winBottom_) {
    // Output that starts outside the window (a sysop line) does not scroll it.
    if (cursorRow_ < kRows) ++cursorRow_;
    return;
  }
  if (cursorRow_ == winBottom_) {
    scrollWindow();
  } else {
    ++cursorRow_;
  }
}

void CellScreen::newLine() { advanceLine(); }

void CellScreen::write(std::string_view text) {
  for (unsigned char ch : text) {
    switch (ch) {
      case 13:
      case 10:
        advanceLine();
        continue;
      case 29:
        if (cursorCol_ > 1) --cursorCol_;
        continue;
      case 28:
        if (cursorCol_ < kCols) ++cursorCol_;
        continue;
      case 7:
        ++bells_;
        continue;
      default:
        break;
    }
    if (cursorCol_ > kCols) advanceLine();
    put(cursorRow_, cursorCol_, ch, attribute());
    ++cursorCol_;
  }
  // After column 80 the cursor waits past the edge (column 81); the next
  // glyph starts the following row.
}

int CellScreen::takeBells() {
  int rung = bells_;
  bells_ = 0;
  return rung;
}

}  // namespace zarvo
