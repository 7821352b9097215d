#pragma once
// A model of a terminal that does what its terminfo strings say and nothing
// more, for the tests of the frame diff: it takes exactly the strings of the
// capabilities it is given (the move and the colours expanded for every
// place and number the view can ask for) and printable glyphs; any other
// byte is a fault. The right margin behaves as the terminal's flags say, so
// a glyph written past it lands where a real terminal puts it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/unix/frame_diff.h"
#include "platform/unix/terminfo_parameters.h"

namespace zarvo::model {

// What a terminal shows in a cell: its glyph and the terminal's own
// colours (-1 its default), bold and reverse.
struct Pen {
  int fg = -1, bg = -1;
  bool bold = false, reverse = false;
  bool operator==(const Pen&) const = default;
};

struct ShownCell {
  char32_t glyph = U' ';
  Pen pen;
  bool operator==(const ShownCell&) const = default;
};

// What the terminal does with a glyph in its last column.
enum class Margin {
  kStays,        // no automatic margins: the cursor stays, the next glyph overwrites
  kWrapsLater,   // automatic margins, newline glitch: the next glyph wraps
  kWrapsAtOnce,  // automatic margins: the cursor wraps at once, scrolling at the bottom
};

struct TerminalKind {
  std::string name;
  TerminalCapabilities capabilities;
  Margin margin = Margin::kWrapsLater;
};

// Terminals as their terminfo entries describe them (padding dropped).
inline std::vector<TerminalKind> SampleTerminals() {
  const std::string cup = "\x1b[%i%p1%d;%p2%dH";
  TerminalCapabilities xterm;
  xterm.move = cup;
  xterm.plain = "\x1b(B\x1b[m";
  xterm.bold = "\x1b[1m";
  xterm.reverse = "\x1b[7m";
  xterm.foreground = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  xterm.background = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  xterm.hideCursor = "\x1b[?25l";
  xterm.normalCursor = "\x1b[?12l\x1b[?25h";
  xterm.blockCursor = "\x1b[?12;25h";
  xterm.clear = "\x1b[H\x1b[2J";
  xterm.colours = 256;
  TerminalCapabilities xterm16 = xterm;
  xterm16.colours = 16;
  TerminalCapabilities linux = xterm;
  linux.plain = "\x1b[m\x0f";
  linux.foreground = "\x1b[3%p1%dm";
  linux.background = "\x1b[4%p1%dm";
  linux.hideCursor = "\x1b[?25l\x1b[?1c";
  linux.normalCursor = "\x1b[?25h\x1b[?0c";
  linux.blockCursor = "\x1b[?25h\x1b[?8c";
  linux.clear = "\x1b[H\x1b[J";
  linux.colours = 8;
  TerminalCapabilities vt100;  // monochrome, no cursor shapes
  vt100.move = cup;
  vt100.plain = "\x1b[m\x0f";
  vt100.bold = "\x1b[1m";
  vt100.reverse = "\x1b[7m";
  vt100.clear = "\x1b[H\x1b[J";
  vt100.utf8 = false;
  TerminalCapabilities ansi = linux;  // wraps at once, no cursor shapes
  ansi.plain = "\x1b[0;10m";
  ansi.hideCursor = ansi.normalCursor = ansi.blockCursor = "";
  ansi.lastCellScrolls = true;
  TerminalCapabilities bare = vt100;  // no automatic margins, no bold
  bare.bold = "";
  bare.utf8 = true;
  return {{"xterm-256color", xterm, Margin::kWrapsLater},
          {"16 colours", xterm16, Margin::kWrapsLater},
          {"linux", linux, Margin::kWrapsLater},
          {"vt100", vt100, Margin::kWrapsLater},
          {"ansi", ansi, Margin::kWrapsAtOnce},
          {"no margins", bare, Margin::kStays}};
}

// A PC cell as the terminal can show it: the ANSI colours, bright ones as
// bright colours from 16 on and in bold below, bold for bright and reverse
// for any background without colours; '?' for a glyph outside ASCII
// without UTF-8.
inline ShownCell Shown(Cell cell, const TerminalCapabilities& terminal) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // black, blue, green, cyan, red, ...
  ShownCell shown;
  shown.glyph = Cp437Glyph(cell.ch);
  if (!terminal.utf8 && shown.glyph >= 128) shown.glyph = U'?';
  int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
  bool bright = fg >= 8;
  if (terminal.colours >= 8) {
    shown.pen.fg = kAnsi[fg & 7] + (bright && terminal.colours >= 16 ? 8 : 0);
    shown.pen.bg = kAnsi[bg];
    shown.pen.bold = bright && terminal.colours < 16 && !terminal.bold.empty();
  } else {
    shown.pen.bold = bright && !terminal.bold.empty();
    shown.pen.reverse = bg != 0 && !terminal.reverse.empty();
  }
  return shown;
}

class ModelTerminal {
 public:
  ModelTerminal(const TerminalCapabilities& terminal, Margin margin)
      : terminal_(terminal), margin_(margin), actions_(ActionsOf(terminal)) {
    cells_.assign(static_cast<std::size_t>(terminal.rows) * terminal.cols, ShownCell{});
  }

  // The terminal as the view left it in `state`; what the state does not
  // know is junk the next frame must not rely on.
  void load(const TerminalState& state) {
    const ShownCell junk{U'#', {1, 2, true, true}};
    std::fill(cells_.begin(), cells_.end(), state.cellsKnown ? ShownCell{} : junk);
    row_ = col_ = 0;
    wrapPending_ = !state.cellsKnown;
    pen_ = junk.pen;
    cursorMode_.reset();
    if (state.cellsKnown) {
      for (int row = 0; row < std::min(terminal_.rows, CellScreen::kRows); ++row)
        for (int col = 0; col < std::min(terminal_.cols, CellScreen::kCols); ++col)
          if (!lastCellKeptBlank(row, col)) at(row, col) = Shown(state.shown.cell(row, col), terminal_);
      moveTo(state.shown.cursorRow - 1, state.shown.cursorCol - 1);
      if (state.pen >= 0) pen_ = Shown(Cell{' ', static_cast<std::uint8_t>(state.pen)}, terminal_).pen;
    }
    if (state.cursorModeKnown) cursorMode_ = shownMode(state.shown.cursorMode);
  }

  // False at the first byte that is neither a capability nor a printable
  // glyph; fault() says which.
  bool apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte < 0x20 || byte == 0x7f) {
        std::size_t length = std::min(actions_.longest, bytes.size() - i);
        for (; length > 0; --length) {
          auto found = actions_.byText.find(bytes.substr(i, length));
          if (found == actions_.byText.end()) continue;
          perform(found->second);
          break;
        }
        if (length == 0) return failed("control byte " + std::to_string(byte), i);
        i += length;
        continue;
      }
      std::size_t length = 1;
      char32_t glyph = byte;
      if (byte >= 0x80) {
        if (!terminal_.utf8) return failed("byte " + std::to_string(byte) + " without UTF-8", i);
        length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
        if (length == 0 || i + length > bytes.size()) return failed("broken UTF-8", i);
        glyph = byte & (0x3f >> (length - 1));
        for (std::size_t k = 1; k < length; ++k) {
          auto more = static_cast<unsigned char>(bytes[i + k]);
          if ((more & 0xc0) != 0x80) return failed("broken UTF-8", i);
          glyph = (glyph << 6) | (more & 0x3f);
        }
        if (glyph < 0xa0) return failed("C1 control", i);
      }
      write(glyph);
      i += length;
    }
    return true;
  }

  const std::string& fault() const { return fault_; }
  ShownCell cell(int row, int col) const { return cells_[static_cast<std::size_t>(row) * terminal_.cols + col]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool wrapPending() const { return wrapPending_; }
  Pen pen() const { return pen_; }
  std::optional<CursorMode> cursorMode() const { return cursorMode_; }

  // The mode the terminal can show for `mode`; none when it has no string
  // for it and so keeps what it had.
  std::optional<CursorMode> shownMode(CursorMode mode) const {
    const std::string& text = mode == CursorMode::kHidden  ? terminal_.hideCursor
                              : mode == CursorMode::kBlock ? terminal_.blockCursor
                                                           : terminal_.normalCursor;
    if (text.empty()) return std::nullopt;
    return mode == CursorMode::kBlock && text == terminal_.normalCursor ? CursorMode::kNormal : mode;
  }

  // Where the terminal falls short of `frame` as it can show it, or empty:
  // every cell in view, the rest of the screen blank, the cursor and its
  // shape. The bottom right cell of a terminal that would scroll stays blank.
  std::string differenceFrom(const Frame& frame) const {
    for (int row = 0; row < terminal_.rows; ++row) {
      for (int col = 0; col < terminal_.cols; ++col) {
        bool inFrame = row < CellScreen::kRows && col < CellScreen::kCols && !lastCellKeptBlank(row, col);
        ShownCell want = inFrame ? Shown(frame.cell(row, col), terminal_) : ShownCell{};
        if (!(cell(row, col) == want))
          return "cell " + std::to_string(row) + "," + std::to_string(col) + " shows U+" +
                 std::to_string(cell(row, col).glyph) + " not U+" + std::to_string(want.glyph) +
                 (cell(row, col).glyph == want.glyph ? " (colours differ)" : "");
      }
    }
    int wantRow = std::min(frame.cursorRow - 1, terminal_.rows - 1);
    int wantCol = std::min(frame.cursorCol - 1, terminal_.cols - 1);
    if (row_ != wantRow || col_ != wantCol || wrapPending_)
      return "cursor at " + std::to_string(row_) + "," + std::to_string(col_) +
             (wrapPending_ ? " with a wrap pending" : "") + " not " + std::to_string(wantRow) + "," +
             std::to_string(wantCol);
    auto mode = shownMode(frame.cursorMode);
    if (mode && cursorMode_ != mode) return "cursor shape differs";
    return "";
  }

 private:
  enum class Act { kMove, kPlain, kBold, kReverse, kForeground, kBackground, kClear, kCursor };
  struct Action {
    Act act;
    int first = 0, second = 0;
  };
  struct Actions {
    std::map<std::string, Action, std::less<>> byText;
    std::size_t longest = 0;
  };

  // Every string the terminal takes, with what it does; made once for each
  // set of strings, as a terminal has them for all its life.
  static const Actions& ActionsOf(const TerminalCapabilities& terminal) {
    static std::map<std::string, Actions> made;
    std::string key = std::to_string(terminal.colours);
    for (const std::string* text : {&terminal.move, &terminal.plain, &terminal.bold, &terminal.reverse,
                                    &terminal.foreground, &terminal.background, &terminal.hideCursor,
                                    &terminal.normalCursor, &terminal.blockCursor, &terminal.clear})
      key += '\0' + *text;
    auto [place, fresh] = made.try_emplace(key);
    Actions& actions = place->second;
    if (!fresh) return actions;
    auto add = [&](const std::string& text, Action action) {
      if (text.empty()) return;
      actions.byText[text] = action;
      actions.longest = std::max(actions.longest, text.size());
    };
    for (int row = 0; row < CellScreen::kRows; ++row)
      for (int col = 0; col < CellScreen::kCols; ++col)
        add(ExpandParameters(terminal.move, {row, col}), {Act::kMove, row, col});
    for (int colour = 0; colour < std::min(terminal.colours, 256); ++colour) {
      add(ExpandParameters(terminal.foreground, {colour}), {Act::kForeground, colour});
      add(ExpandParameters(terminal.background, {colour}), {Act::kBackground, colour});
    }
    add(terminal.plain, {Act::kPlain});
    add(terminal.bold, {Act::kBold});
    add(terminal.reverse, {Act::kReverse});
    add(terminal.clear, {Act::kClear});
    add(terminal.hideCursor, {Act::kCursor, static_cast<int>(CursorMode::kHidden)});
    // A terminal without a block cursor takes the normal one for it.
    add(terminal.blockCursor, {Act::kCursor, static_cast<int>(CursorMode::kBlock)});
    add(terminal.normalCursor, {Act::kCursor, static_cast<int>(CursorMode::kNormal)});
    return actions;
  }

  bool lastCellKeptBlank(int row, int col) const {
    return terminal_.lastCellScrolls && row == terminal_.rows - 1 && col == terminal_.cols - 1;
  }
  ShownCell& at(int row, int col) { return cells_[static_cast<std::size_t>(row) * terminal_.cols + col]; }

  void moveTo(int row, int col) {
    row_ = std::min(row, terminal_.rows - 1);
    col_ = std::min(col, terminal_.cols - 1);
    wrapPending_ = false;
  }

  void perform(const Action& action) {
    switch (action.act) {
      case Act::kMove: moveTo(action.first, action.second); break;
      case Act::kPlain: pen_ = Pen{}; break;
      case Act::kBold: pen_.bold = true; break;
      case Act::kReverse: pen_.reverse = true; break;
      case Act::kForeground: pen_.fg = action.first; break;
      case Act::kBackground: pen_.bg = action.first; break;
      case Act::kClear:
        // Blanks take the background in use, as most emulators do.
        std::fill(cells_.begin(), cells_.end(), ShownCell{U' ', {-1, pen_.bg, false, false}});
        moveTo(0, 0);
        break;
      case Act::kCursor: cursorMode_ = static_cast<CursorMode>(action.first); break;
    }
  }

  void write(char32_t glyph) {
    if (wrapPending_) newLine();
    at(row_, col_) = ShownCell{glyph, pen_};
    if (col_ + 1 < terminal_.cols) {
      ++col_;
    } else if (margin_ == Margin::kWrapsLater) {
      wrapPending_ = true;
    } else if (margin_ == Margin::kWrapsAtOnce) {
      newLine();
    }
  }

  void newLine() {
    wrapPending_ = false;
    col_ = 0;
    if (row_ + 1 < terminal_.rows) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin(), cells_.begin() + terminal_.cols);
    cells_.resize(cells_.size() + terminal_.cols, ShownCell{});
  }

  bool failed(const std::string& what, std::size_t offset) {
    fault_ = what + " at offset " + std::to_string(offset);
    return false;
  }

  TerminalCapabilities terminal_;
  Margin margin_;
  const Actions& actions_;
  std::vector<ShownCell> cells_;
  int row_ = 0, col_ = 0;
  bool wrapPending_ = false;
  Pen pen_;
  std::optional<CursorMode> cursorMode_;
  std::string fault_;
};

}  // namespace zarvo::model
