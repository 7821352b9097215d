#include "platform/unix/frame_diff.h"

#include "platform/cp437.h"
#include "platform/unix/terminfo_entry.h"
#include "platform/unix/terminfo_parameters.h"

namespace zarvo {

namespace {

// PC colour numbers 0-7 as ANSI colour numbers.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A capability with numbers filled in; empty when the terminal lacks it.
std::string TerminalString(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return "";
  return ExpandParameters(capability, {first, second});
}

// A cursor from line 4 or higher is a block; a start line with bit 5 set
// hides it, as on the PC.
CursorMode CursorModeOf(const CellScreen& screen) {
  if (!screen.cursorVisible() || (screen.cursorStartLine() & 0x20)) return CursorMode::kHidden;
  return screen.cursorStartLine() <= 4 ? CursorMode::kBlock : CursorMode::kNormal;
}

// One frame's output as it is written: where the terminal's cursor and pen
// are now (-1 unknown).
class FrameWriter {
 public:
  FrameWriter(const TerminalCapabilities& terminal, std::string& out, int pen)
      : terminal_(terminal), out_(out), pen_(pen) {}

  int pen() const { return pen_; }

  void moveTo(int row, int col) {
    if (row == atRow_ && col == atCol_) return;
    out_ += TerminalString(terminal_.move, row, col);
    atRow_ = row;
    atCol_ = col;
  }

  // Where the last frame left the cursor.
  void placedAt(int row, int col) {
    atRow_ = row;
    atCol_ = col;
  }

  void draw(int row, int col, Cell cell) {
    if (row >= terminal_.rows || col >= terminal_.cols) return;
    if (terminal_.lastCellScrolls && row == terminal_.rows - 1 && col == terminal_.cols - 1) return;
    moveTo(row, col);
    useAttribute(cell.attr);
    char32_t glyph = Cp437Glyph(cell.ch);
    if (!terminal_.utf8 && glyph >= 128) glyph = U'?';
    char bytes[4];
    out_.append(bytes, AppendUtf8(glyph, bytes));
    // At the right margin terminals differ in where the cursor goes.
    atCol_ = col + 1 < terminal_.cols ? col + 1 : -1;
  }

 private:
  void useAttribute(std::uint8_t attr) {
    if (attr == pen_) return;
    int fg = attr & 15;
    int bg = (attr >> 4) & 7;
    out_ += terminal_.plain;
    if (terminal_.colours) {
      bool bright = fg >= 8 && terminal_.colours >= 16;
      if (fg >= 8 && !bright) out_ += terminal_.bold;
      out_ += TerminalString(terminal_.foreground, kAnsiColour[fg & 7] + (bright ? 8 : 0));
      out_ += TerminalString(terminal_.background, kAnsiColour[bg]);
    } else {
      if (fg >= 8) out_ += terminal_.bold;
      if (bg != 0) out_ += terminal_.reverse;
    }
    pen_ = attr;
  }

  const TerminalCapabilities& terminal_;
  std::string& out_;
  int pen_;
  int atRow_ = -1, atCol_ = -1;
};

}  // namespace

void Frame::assign(const CellScreen& screen) {
  for (int row = 0; row < CellScreen::kRows; ++row)
    for (int col = 0; col < CellScreen::kCols; ++col)
      cells[row * CellScreen::kCols + col] = screen.cell(row + 1, col + 1);
  cursorRow = screen.cursorRow();
  cursorCol = screen.cursorCol();
  cursorMode = CursorModeOf(screen);
}

TerminalCapabilities TerminalCapabilities::Of(const TerminfoEntry& entry, bool utf8) {
  using Text = TerminfoEntry::Text;
  auto string = [&](Text which) { return WithoutPadding(entry.text(which)); };
  TerminalCapabilities terminal;
  terminal.move = string(Text::kCursorAddress);
  terminal.plain = string(Text::kPlain);
  terminal.bold = string(Text::kBold);
  terminal.reverse = string(Text::kReverse);
  terminal.foreground = string(Text::kForeground);
  terminal.background = string(Text::kBackground);
  terminal.hideCursor = string(Text::kHideCursor);
  terminal.normalCursor = string(Text::kNormalCursor);
  terminal.blockCursor = string(Text::kVeryVisibleCursor);
  if (terminal.blockCursor.empty()) terminal.blockCursor = terminal.normalCursor;
  terminal.clear = string(Text::kClear);
  int count = entry.number(TerminfoEntry::Number::kColours);
  // Every cell gets its colours explicitly: the PC's grey on black, not
  // whatever the sysop's terminal uses by default.
  terminal.colours = !terminal.foreground.empty() && !terminal.background.empty() && count >= 8 ? count : 0;
  terminal.utf8 = utf8;
  terminal.lastCellScrolls = entry.flag(TerminfoEntry::Flag::kAutoMargins) &&
                             !entry.flag(TerminfoEntry::Flag::kEatsNewlineGlitch);
  return terminal;
}

FrameDiff DiffFrames(const TerminalState& before, const Frame& next, const TerminalCapabilities& terminal) {
  FrameDiff diff;
  std::string& out = diff.bytes;
  const bool fresh = !before.cellsKnown;
  // An unknown screen is cleared with the terminal's own colours first.
  if (fresh) out += terminal.plain + terminal.clear;
  FrameWriter writer(terminal, out, fresh ? -1 : before.pen);
  if (!fresh) writer.placedAt(before.shown.cursorRow - 1, before.shown.cursorCol - 1);
  bool changed = false;
  for (int row = 0; row < CellScreen::kRows; ++row) {
    for (int col = 0; col < CellScreen::kCols; ++col) {
      Cell cell = next.cell(row, col);
      if (!fresh && before.shown.cell(row, col) == cell) continue;
      writer.draw(row, col, cell);
      changed = true;
    }
  }
  diff.pen = writer.pen();
  const Frame& shown = before.shown;
  // Nothing new: nothing is sent.
  if (!changed && before.cursorModeKnown && next.cursorMode == shown.cursorMode &&
      next.cursorRow == shown.cursorRow && next.cursorCol == shown.cursorCol)
    return diff;
  if (!before.cursorModeKnown || next.cursorMode != shown.cursorMode) {
    out += next.cursorMode == CursorMode::kHidden  ? terminal.hideCursor
           : next.cursorMode == CursorMode::kBlock ? terminal.blockCursor
                                                   : terminal.normalCursor;
  }
  writer.moveTo(next.cursorRow - 1, next.cursorCol - 1);
  return diff;
}

}  // namespace zarvo
