// The frame diff: the exact bytes of small changes on the terminals of
// terminfo, and whole frames played on the model terminal of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/unix/frame_diff.h"
#include "platform/unix/terminfo_entry.h"
#include "tests/support/model_terminal.h"

namespace zarvo {
namespace {

using model::Margin;
using model::ModelTerminal;
using model::SampleTerminals;
using model::TerminalKind;

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. An unknown name throws, which fails the test instead of comparing against the wrong
// terminal.
const TerminalKind& Kind(const std::string& name) {
  static const std::vector<TerminalKind> kinds = SampleTerminals();
  for (const TerminalKind& kind : kinds)
    if (kind.name == name) return kind;
  throw std::invalid_argument(name);
}

// Rows and columns count from 1 as on the terminal, while the cells lie row after row from 0: row
// 3, column 5 is index 2 * 80 + 4 = 164. Nothing checks the range, so callers must stay within the
// 25 by 80 screen.
void Put(Frame& frame, int row, int col, std::uint8_t ch, std::uint8_t attr = 0x07) {
  frame.cells[(row - 1) * CellScreen::kCols + (col - 1)] = Cell{ch, attr};
}

// A blank grey on black screen drawn, its cursor at the top left.
TerminalState Drawn(const Frame& shown = Frame{}) {
  // With the cells, the cursor mode and the pen all known, a diff from this state has no set-up to
  // send. The pen matches the default attribute of Put, which is why a changed cell in 0x07 needs
  // no colour strings.
  TerminalState state;
  state.shown = shown;
  state.cellsKnown = state.cursorModeKnown = true;
  state.pen = 0x07;
  return state;
}

// Each case changes one blank frame and gives the exact bytes expected. Drawing moves the
// terminal's cursor, so the cases that draw end by putting it back at row 1, column 1, where the
// frame has it.
TEST(FrameDiff, SendsOnlyWhatChanged) {
  struct Case {
    const char* what;
    const char* terminal;
    std::function<void(Frame&)> change;
    std::string bytes;
  };
  // These strings reset the pen, and a change of pen starts with one of them before colours or
  // bold are added. For attribute 0x1e on xterm the low half, 14, is bright yellow and gives 93,
  // and the high half, 1, is blue and gives 44: the PC and the terminal number their colours
  // differently.
  const std::string xtermPlain = "\x1b(B\x1b[m", linuxPlain = "\x1b[m\x0f";
  const std::vector<Case> cases = {
      {"nothing", "xterm-256color", [](Frame&) {}, ""},
      {"a glyph under the cursor", "xterm-256color", [](Frame& f) { Put(f, 1, 1, 'A'); }, "A\x1b[1;1H"},
      {"two neighbours in one run", "xterm-256color",
       [](Frame& f) { Put(f, 3, 5, 'h'), Put(f, 3, 6, 'i'); }, "\x1b[3;5Hhi\x1b[1;1H"},
      {"a gap means a move", "xterm-256color",
       [](Frame& f) { Put(f, 3, 5, 'a'), Put(f, 3, 7, 'b'); }, "\x1b[3;5Ha\x1b[3;7Hb\x1b[1;1H"},
      {"bright colours from 16 on", "xterm-256color", [](Frame& f) { Put(f, 5, 10, 'x', 0x1e); },
       "\x1b[5;10H" + xtermPlain + "\x1b[93m\x1b[44mx\x1b[1;1H"},
      {"the pen is kept from cell to cell", "xterm-256color",
       [](Frame& f) { Put(f, 2, 1, 'a', 0x4f), Put(f, 2, 2, 'b', 0x4f), Put(f, 2, 3, 'c'); },
       "\x1b[2;1H" + xtermPlain + "\x1b[97m\x1b[41mab" + xtermPlain + "\x1b[37m\x1b[40mc\x1b[1;1H"},
      {"bright colours with 16", "16 colours", [](Frame& f) { Put(f, 1, 2, 'x', 0x09); },
       "\x1b[1;2H" + xtermPlain + "\x1b[94m\x1b[40mx\x1b[1;1H"},
      {"bold for bright with 8 colours", "linux", [](Frame& f) { Put(f, 1, 2, 'x', 0x0e); },
       "\x1b[1;2H" + linuxPlain + "\x1b[1m\x1b[33m\x1b[40mx\x1b[1;1H"},
      {"monochrome: bold and reverse", "vt100",
       [](Frame& f) { Put(f, 1, 2, 'b', 0x0f), Put(f, 1, 3, 'r', 0x70), Put(f, 1, 4, 'p', 0x02); },
       "\x1b[1;2H" + linuxPlain + "\x1b[1mb" + linuxPlain + "\x1b[7mr" + linuxPlain + "p\x1b[1;1H"},
      {"glyphs in UTF-8", "xterm-256color", [](Frame& f) { Put(f, 1, 2, 0xdb), Put(f, 1, 3, 0x1b); },
       "\x1b[1;2H\xe2\x96\x88\xe2\x86\x90\x1b[1;1H"},
      {"'?' without UTF-8", "vt100", [](Frame& f) { Put(f, 1, 2, 0xdb), Put(f, 1, 3, 0x07); },
       "\x1b[1;2H??\x1b[1;1H"},
      {"past the last column the cursor is placed again", "xterm-256color",
       [](Frame& f) { Put(f, 1, 80, 'x'), Put(f, 2, 1, 'y'); }, "\x1b[1;80Hx\x1b[2;1Hy\x1b[1;1H"},
      {"the bottom right cell is drawn where it does not scroll", "xterm-256color",
       [](Frame& f) { Put(f, 25, 80, 'x'); }, "\x1b[25;80Hx\x1b[1;1H"},
      {"and left alone where it would", "ansi", [](Frame& f) { Put(f, 25, 79, 'w'), Put(f, 25, 80, 'x'); },
       "\x1b[25;79Hw\x1b[1;1H"},
      {"only the cursor moves", "xterm-256color", [](Frame& f) { f.cursorRow = 3, f.cursorCol = 4; },
       "\x1b[3;4H"},
      {"the cursor hides", "xterm-256color", [](Frame& f) { f.cursorMode = CursorMode::kHidden; }, "\x1b[?25l"},
      {"a block cursor", "linux", [](Frame& f) { f.cursorMode = CursorMode::kBlock; }, "\x1b[?25h\x1b[?8c"},
      {"no shape string, no shape", "vt100", [](Frame& f) { f.cursorMode = CursorMode::kHidden; }, ""},
  };
  for (const Case& c : cases) {
    const TerminalKind& kind = Kind(c.terminal);
    Frame next;
    c.change(next);
    TerminalState state = Drawn();
    FrameDiff diff = DiffFrames(state, next, kind.capabilities);
    EXPECT_EQ(diff.bytes, c.bytes) << c.what;
    // The state takes over the new frame along with the diff, and a second diff must then be
    // empty. That holds for the ansi case too, where the bottom right cell was never sent: a cell
    // left out on purpose must not come back as a change in every later frame.
    state.wrote(next, diff);
    EXPECT_EQ(DiffFrames(state, next, kind.capabilities).bytes, "") << c.what << ": again";
  }
}

TEST(FrameDiff, AnUnknownScreenIsClearedAndDrawnWhole) {
  const TerminalCapabilities& xterm = Kind("xterm-256color").capabilities;
  TerminalState resized = Drawn();
  // Only the cells are unknown here. The cursor mode is still known, so the expected bytes contain
  // no string for the cursor's shape.
  resized.cellsKnown = false;
  Frame next;
  std::string bytes = DiffFrames(resized, next, xterm).bytes;
  // Cleared, the pen set once, 2000 blanks in one run, the cursor placed.
  std::string blanks(CellScreen::kRows * CellScreen::kCols, ' ');
  // The pen is reset before the clear and set in full after it. Row 1 follows as 80 blanks,
  // although the screen was just cleared.
  EXPECT_EQ(bytes, "\x1b(B\x1b[m\x1b[H\x1b[2J\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40m" + blanks.substr(0, 80) +
                       [&] {
                         std::string rest;
                         // Rows 2 to 25 each begin with a move of their own, because the cursor is
                         // not relied on after a character in the last column.
                         for (int row = 2; row <= CellScreen::kRows; ++row)
                           rest += "\x1b[" + std::to_string(row) + ";1H" + blanks.substr(0, 80);
                         return rest;
                       }() + "\x1b[1;1H");
  // Back from the shell the cursor's shape is set again too.
  resized.cursorModeKnown = false;
  // The search looks for the shape strings directly followed by the final move, so it checks their
  // order as well as their presence.
  EXPECT_NE(DiffFrames(resized, next, xterm).bytes.find("\x1b[?12l\x1b[?25h\x1b[1;1H"), std::string::npos);
}

TEST(FrameDiff, DrawsOnlyWhatFitsATerminalOfAnySize) {
  // This is a copy, since the size is changed below and the list behind Kind is shared by the
  // other tests.
  TerminalCapabilities small = Kind("xterm-256color").capabilities;
  small.rows = 10;
  small.cols = 40;
  Frame next;
  // Of the three cells only this one lies within 10 rows and 40 columns. The next is one column
  // too far and the last one row too low, and neither may appear in the bytes.
  Put(next, 10, 40, 'i');
  Put(next, 10, 41, 'o');
  Put(next, 11, 1, 'o');
  next.cursorRow = 24;
  next.cursorCol = 70;
  // The cursor is placed where the PC has it; the terminal keeps it in view.
  EXPECT_EQ(DiffFrames(Drawn(), next, small).bytes, "\x1b[10;40Hi\x1b[24;70H");
  // Just past the margin too, where the terminal's cursor is not.
  next.cursorRow = 10;
  // Column 40 has just been written, so a count of columns would put the cursor at 41 already. The
  // move must be sent all the same.
  next.cursorCol = 41;
  EXPECT_EQ(DiffFrames(Drawn(), next, small).bytes, "\x1b[10;40Hi\x1b[10;41H");
}

// Frames that show every kind of change, each played on every kind of
// terminal at several sizes: the model shows what the terminal can of the
// next frame, and the same frame again sends nothing.
TEST(FrameDiff, TheModelTerminalShowsTheNextFrame) {
  Frame menu;
  for (int col = 1; col <= CellScreen::kCols; ++col) Put(menu, 1, col, 0xcd, 0x1f);
  // The glyph codes run from 15 at row 2, column 1 to 255 at row 25, column 80, so they include
  // control codes that must be shown as glyphs. The attribute is the product cut to eight bits: 25
  // * 80 = 2000 becomes 208, or 0xd0.
  for (int row = 2; row <= CellScreen::kRows; ++row)
    for (int col = 1; col <= CellScreen::kCols; ++col)
      Put(menu, row, col, static_cast<std::uint8_t>((row * 7 + col) & 0xff), static_cast<std::uint8_t>(row * col));
  menu.cursorRow = 25;
  menu.cursorCol = 80;
  menu.cursorMode = CursorMode::kBlock;
  Frame edited = menu;
  // The edits sit at the edges: the bottom right cell, which some terminals cannot draw without
  // scrolling, and then the end of row 12 and the start of row 13. Those two are neighbours in the
  // cell array but not on the screen.
  Put(edited, 25, 80, 'z', 0x4e);
  Put(edited, 12, 80, 'q', 0x00);
  Put(edited, 13, 1, 'r', 0x8f);
  edited.cursorRow = 13;
  edited.cursorCol = 2;
  edited.cursorMode = CursorMode::kHidden;
  struct Step {
    const char* what;
    const Frame* before;  // null: the screen is unknown
    const Frame* next;
  };
  // The steps below hold pointers to these frames, so the frames must outlive the list and keep
  // their contents while it runs.
  const Frame blank;
  const std::vector<Step> steps = {{"first frame", nullptr, &menu},
                                   {"edit", &menu, &edited},
                                   {"back", &edited, &menu},
                                   {"cleared", &edited, &blank}};
  for (const TerminalKind& kind : SampleTerminals()) {
    // The sizes are an exact fit, one row too few, a terminal larger than the PC screen, where
    // column 80 is not the margin, and a single cell that is first and last at once.
    for (auto [rows, cols] : {std::pair{25, 80}, std::pair{24, 80}, std::pair{30, 100}, std::pair{1, 1}}) {
      TerminalCapabilities terminal = kind.capabilities;
      terminal.rows = rows;
      terminal.cols = cols;
      for (const Step& step : steps) {
        TerminalState before = Drawn(step.before ? *step.before : Frame{});
        // A step without a frame before it has neither cells nor cursor mode known, so its diff
        // must build the whole screen.
        before.cellsKnown = before.cursorModeKnown = step.before != nullptr;
        FrameDiff diff = DiffFrames(before, *step.next, terminal);
        ModelTerminal screen(terminal, kind.margin);
        // The model starts from the same state the diff was made from. This has to come before
        // wrote, which moves that state on to the next frame.
        screen.load(before);
        std::string where = kind.name + " " + std::to_string(rows) + "x" + std::to_string(cols) + ", " + step.what;
        // A fault ends the test here, since comparing the screen after bytes the model could not
        // play would tell nothing.
        ASSERT_TRUE(screen.apply(diff.bytes)) << where << ": " << screen.fault();
        EXPECT_EQ(screen.differenceFrom(*step.next), "") << where;
        // A negative pen names no attribute, so there is nothing to compare. Otherwise the pen the
        // diff reports must be the one the model ended with, as this terminal shows it, because
        // the next diff builds on it.
        if (diff.pen >= 0) {
          EXPECT_EQ(screen.pen(), model::Shown(Cell{' ', static_cast<std::uint8_t>(diff.pen)}, terminal).pen)
              << where << ": the pen";
        }
        before.wrote(*step.next, diff);
        EXPECT_EQ(DiffFrames(before, *step.next, terminal).bytes, "") << where;
      }
    }
  }
}

// The model's strings are those of the system's entries, and the view reads
// them from an entry as the model has them.
TEST(FrameDiff, CapabilitiesAreReadFromTheEntry) {
  for (const char* type : {"xterm-256color", "linux", "vt100", "ansi"}) {
    auto entry = TerminfoEntry::Find(type);
    // The skip leaves the whole test, so the types after a missing entry are not compared either.
    if (!entry) GTEST_SKIP() << "no " << type << " entry here";
    const TerminalCapabilities& want = Kind(type).capabilities;
    // Whether the terminal takes UTF-8 is passed in rather than read from the entry, so it is
    // taken from the model and not compared below.
    TerminalCapabilities got = TerminalCapabilities::Of(*entry, want.utf8);
    EXPECT_EQ(got.move, want.move) << type;
    EXPECT_EQ(got.plain, want.plain) << type;
    EXPECT_EQ(got.bold, want.bold) << type;
    EXPECT_EQ(got.reverse, want.reverse) << type;
    EXPECT_EQ(got.foreground, want.foreground) << type;
    EXPECT_EQ(got.background, want.background) << type;
    EXPECT_EQ(got.hideCursor, want.hideCursor) << type;
    EXPECT_EQ(got.normalCursor, want.normalCursor) << type;
    // Without a block cursor the normal one stands in.
    EXPECT_EQ(got.blockCursor, want.blockCursor.empty() ? got.normalCursor : want.blockCursor) << type;
    EXPECT_EQ(got.clear, want.clear) << type;
    EXPECT_EQ(got.colours, want.colours) << type;
    EXPECT_EQ(got.lastCellScrolls, want.lastCellScrolls) << type;
  }
}

}  // namespace
}  // namespace zarvo
