#pragma once
// The 80 x 25 PC text screen as a model in memory: the one truth that every
// routine draws into and that the terminal view (if any) shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo {

struct Cell {
  std::uint8_t ch = ' ';    // code page 437
  std::uint8_t attr = 0x07; // PC attribute: background * 16 + foreground
  bool operator==(const Cell&) const = default;
};

// The sixteen PC text colours by name; a background takes the first eight.
namespace pc_colour {
constexpr std::int16_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                       kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
                       kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14,
                       kBrightWhite = 15;
}  // namespace pc_colour

// PC attribute from a foreground and a background colour; a background
// above 7 loses its top bit (no blink through it).
constexpr std::uint8_t MakeAttribute(int fg, int bg) {
  return static_cast<std::uint8_t>(((bg & 7) << 4) | (fg & 15));
}

class CellScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  CellScreen();

  // Cells, rows and columns from 1. Out-of-range reads give a blank cell,
  // out-of-range writes are dropped.
  Cell cell(int row, int col) const;
  void put(int row, int col, std::uint8_t ch, std::uint8_t attr);
  // The 80 characters of a row, code page 437.
  std::string rowText(int row) const;

  // Cursor.
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorStartLine() const { return cursorStart_; }
  int cursorEndLine() const { return cursorEnd_; }
  void moveCursor(int row, int col);  // clamped to the screen
  void showCursor(bool visible) { cursorVisible_ = visible; }
  void setCursorShape(int startLine, int endLine);

  // Current colours of ordinary output.
  void setColours(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  std::uint8_t attribute() const { return MakeAttribute(fg_, bg_); }

  // The text window in which ordinary output runs and scrolls.
  void setWindow(int top, int bottom);
  int windowTop() const { return winTop_; }
  int windowBottom() const { return winBottom_; }
  void clearWindow();  // blanks in the current colours, cursor to its top left
  void clearAll();     // whole screen, window reset to rows 1 to 25

  // Ordinary output at the cursor in the current colours. Code 13 and 10 end
  // the line, 29 and 28 move the cursor left and right, 7 rings the bell;
  // every other byte is a glyph. Text past column 80 runs on to the next
  // row; the window scrolls at its bottom row.
  void write(std::string_view text);
  void newLine();

  // Rings counted since the last take; the console turns them into sound.
  int takeBells();

 private:
  void advanceLine();
  void scrollWindow();

  std::array<Cell, kRows * kCols> cells_{};
  int cursorRow_ = 1, cursorCol_ = 1;
  bool cursorVisible_ = true;
  int cursorStart_ = 6, cursorEnd_ = 7;
  int fg_ = 7, bg_ = 0;
  int winTop_ = 1, winBottom_ = kRows;
  int bells_ = 0;
};

}  // namespace zarvo
