#pragma once
// The bytes that take the local terminal from what it shows to the next
// frame of the cell model: a pure function of the two, the terminal's
// strings and its size, with no system call, so that it is tested on tables
// and fuzzed whole against a model terminal. The view writes what it gives.
#include <array>
#include <string>

#include "platform/cell_screen.h"

namespace zarvo {

class TerminfoEntry;

enum class CursorMode { kHidden, kNormal, kBlock };

// One frame of the cell model: the cells and the cursor.
struct Frame {
  std::array<Cell, CellScreen::kRows * CellScreen::kCols> cells{};
  int cursorRow = 1, cursorCol = 1;  // from 1, as in the cell model
  CursorMode cursorMode = CursorMode::kNormal;

  // Taken in place: a frame is too big for the stack of every show.
  void assign(const CellScreen& screen);
  Cell cell(int row, int col) const { return cells[row * CellScreen::kCols + col]; }  // from 0
  bool operator==(const Frame&) const = default;
};

// What the terminal takes: terminfo's strings without their padding (the
// move and the two colours still with their %-parameters), the number of
// colours it is drawn in and its size.
struct TerminalCapabilities {
  std::string move, plain, bold, reverse, foreground, background, hideCursor, normalCursor,
      blockCursor, clear;
  // 8 or more: every cell gets both its colours (bright ones in bold below
  // 16); 0: bold and reverse only.
  int colours = 0;
  // Without UTF-8 the glyphs outside ASCII are shown as '?'.
  bool utf8 = true;
  // Writing the bottom right cell scrolls a terminal with automatic margins
  // that wraps at once; there that cell is left alone.
  bool lastCellScrolls = false;
  int rows = CellScreen::kRows, cols = CellScreen::kCols;

  // The entry's strings, its size left at the PC's.
  static TerminalCapabilities Of(const TerminfoEntry& entry, bool utf8);
};

// What the terminal shows and how it is set, as far as the view knows.
struct FrameDiff {
  std::string bytes;  // empty when the terminal shows the frame already
  int pen = -1;       // the PC attribute the terminal writes with after them; -1 unknown
};

struct TerminalState {
  Frame shown;
  // False at the start, after a resize and after the shell: the next frame
  // clears the screen and draws every cell. True: the cells of `shown` are
  // on the terminal and its cursor stands at the cursor of `shown`.
  bool cellsKnown = false;
  bool cursorModeKnown = false;
  int pen = -1;  // the PC attribute the terminal writes with; -1 unknown

  // Once the diff's bytes are written the terminal shows `next` whole.
  void wrote(const Frame& next, const FrameDiff& diff) {
    shown = next;
    cellsKnown = cursorModeKnown = true;
    pen = diff.pen;
  }
};

// What takes the terminal from `before` to `next`: the cells that differ
// (all of them after clearing an unknown screen), then the cursor's shape
// and place.
FrameDiff DiffFrames(const TerminalState& before, const Frame& next, const TerminalCapabilities& terminal);

}  // namespace zarvo
