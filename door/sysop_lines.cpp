// The two local sysop lines around the text window: row 1 with the safe's
// shown.combination and the caller's minutes, row 24 with the caller and the keys.
#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

constexpr int kTopRow = 1, kBottomRow = 24;

// Text placed from a column without moving the cursor; what passes column
// 80 is cut off, as a sysop line never wraps.
void PutText(CellScreen& screen, int row, int col, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) <= CellScreen::kCols; ++i)
    screen.put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
}

// Back in a text window, at the cursor's place when it was inside it.
void ReturnToWindow(CellScreen& screen, int row, int col, int top = Door::kWindowTop,
                    int bottom = Door::kWindowBottom) {
  screen.setWindow(top, bottom);
  if (row >= top && row <= bottom) screen.moveCursor(row, col);
  screen.showCursor(true);
}

}  // namespace

void Door::DrawSysopLines() {
  CellScreen& local = screen();
  int row = local.cursorRow(), col = local.cursorCol();
  std::uint8_t attr = MakeAttribute(config.sysopWinFg, config.sysopWinBg);
  call.minutesShown = NumberText(MinutesLeft());
  const std::string blankRow(CellScreen::kCols, ' ');
  PutText(local, kTopRow, 1, blankRow, attr);
  PutText(local, kTopRow, 1,
          " Combination: [" + std::to_string(shown.combination[0]) + "] [" +
              std::to_string(shown.combination[1]) + "] [" + std::to_string(shown.combination[2]) +
              "]",
          attr);
  // "Remining" is the sysop line as sysops know it: kept on purpose.
  PutText(local, kTopRow, 61, "Time Remining:" + call.minutesShown + " ", attr);
  PutText(local, kBottomRow, 1, blankRow, attr);
  PutText(local, kBottomRow, 40, call.statusKeysText, attr);
  PutText(local, kBottomRow, 1, " " + call.callerName + " on at " + call.displayBaud + " Baud ",
          attr);
  ReturnToWindow(local, row, col);
  local.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
}

void Door::ShowTimeLeft() {
  std::string figure = NumberText(MinutesLeft());
  if (figure == call.minutesShown) return;
  CellScreen& local = screen();
  int row = local.cursorRow(), col = local.cursorCol();
  // The chat's window (rows 4 to 23) must survive a new figure.
  int top = local.windowTop(), bottom = local.windowBottom();
  std::uint8_t attr = MakeAttribute(config.sysopWinFg, config.sysopWinBg);
  local.showCursor(false);
  // The figure lands one column right of where DrawSysopLines puts it.
  PutText(local, kTopRow, 76, "    ", attr);
  PutText(local, kTopRow, 76, figure, attr);
  ReturnToWindow(local, row, col, top, bottom);
  call.minutesShown = figure;
  local.setColours(pc_colour::kLightCyan, pc_colour::kBlack);
}

}  // namespace zarvo
