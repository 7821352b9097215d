#include "platform/unix/terminal_view.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/unix/end_request.h"
#include "platform/unix/parting_text.h"
#include "platform/unix/terminal_restore.h"
#include "platform/unix/terminal_type.h"
#include "platform/unix/terminfo_parameters.h"
#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

constexpr int kCellCount = CellScreen::kRows * CellScreen::kCols;
// A frame leaves in one write up to this size; a whole redraw in a few.
constexpr std::size_t kFrameChunk = 4096;

// PC colour numbers 0-7 as ANSI colour numbers.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The glyphs need a UTF-8 character type; a terminal locale without one
// falls back to C.UTF-8, which every current C library has.
bool UseUtf8Characters() {
  auto utf8 = [] { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; };
  if (std::setlocale(LC_CTYPE, "") && utf8()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") && utf8();
}

// A capability with numbers filled in; empty when the terminal lacks it.
std::string TerminalString(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return "";
  return ExpandParameters(capability, {first, second});
}

// Set by SIGWINCH: the next show measures the terminal again. The signal
// also ends a wait early (no SA_RESTART), so the redraw comes at once.
volatile std::sig_atomic_t resized = 1;

void NoteResize(int) { resized = 1; }

void WatchResizes() {
  struct sigaction action{};
  action.sa_handler = NoteResize;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGWINCH, &action, nullptr);
}

enum class CursorMode { kHidden, kNormal, kBlock };

// A cursor from line 4 or higher is a block; a start line with bit 5 set
// hides it, as on the PC.
CursorMode CursorModeOf(const CellScreen& screen) {
  if (!screen.cursorVisible() || (screen.cursorStartLine() & 0x20)) return CursorMode::kHidden;
  return screen.cursorStartLine() <= 4 ? CursorMode::kBlock : CursorMode::kNormal;
}

}  // namespace

// The terminal's strings, read from terminfo once, and what the terminal
// shows now: each show sends only the cells that differ, in one write (a
// whole redraw in pieces of kFrameChunk).
struct TerminalView::Session {
  termios original{}, raw{};
  bool utf8 = true;
  int colours = 0;  // 0: none to use
  // Writing the bottom right cell scrolls a terminal with automatic margins
  // that wraps at once; there that cell is left alone.
  bool lastCellScrolls = false;
  std::string moveCap, plainCap, boldCap, reverseCap, fgCap, bgCap, hideCap, cursorCap, blockCap,
      bellCap, clearCap;
  std::string enterCap, leaveCap;  // the alternate screen, when the terminal has one
  int rows = 0, cols = 0;
  int entryRows = -1, entryCols = -1;  // the entry's size; -1 when it has none

  std::array<Cell, kCellCount> shown{};
  bool shownValid = false;
  int shownAttr = -1;  // the attribute the terminal writes with; -1 unknown
  int atRow = -1, atCol = -1;  // where the terminal's cursor is; -1 unknown
  std::optional<CursorMode> cursorMode;
  int cursorRow = 0, cursorCol = 0;
  std::string out;

  void readCapabilities(const TerminfoEntry& entry);
  void followResize();
  void moveTo(int row, int col);
  void useAttribute(std::uint8_t attr);
  void draw(int row, int col, Cell cell);
  void send();
};

void TerminalView::Session::readCapabilities(const TerminfoEntry& entry) {
  using Text = TerminfoEntry::Text;
  auto string = [&](Text which) { return WithoutPadding(entry.text(which)); };
  moveCap = string(Text::kCursorAddress);
  plainCap = string(Text::kPlain);
  boldCap = string(Text::kBold);
  reverseCap = string(Text::kReverse);
  fgCap = string(Text::kForeground);
  bgCap = string(Text::kBackground);
  hideCap = string(Text::kHideCursor);
  cursorCap = string(Text::kNormalCursor);
  blockCap = string(Text::kVeryVisibleCursor);
  if (blockCap.empty()) blockCap = cursorCap;
  bellCap = string(Text::kBell);
  clearCap = string(Text::kClear);
  enterCap = string(Text::kEnterAlternateScreen);
  leaveCap = string(Text::kLeaveAlternateScreen);
  int count = entry.number(TerminfoEntry::Number::kColours);
  // Every cell gets its colours explicitly: the PC's grey on black, not
  // whatever the sysop's terminal uses by default.
  colours = !fgCap.empty() && !bgCap.empty() && count >= 8 ? count : 0;
  lastCellScrolls = entry.flag(TerminfoEntry::Flag::kAutoMargins) &&
                    !entry.flag(TerminfoEntry::Flag::kEatsNewlineGlitch);
  entryRows = entry.number(TerminfoEntry::Number::kLines);
  entryCols = entry.number(TerminfoEntry::Number::kColumns);
}

void TerminalView::Session::followResize() {
  if (!resized) return;
  resized = 0;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    // A terminal that does not say: the entry's size, else the PC's.
    rows = entryRows > 0 ? entryRows : CellScreen::kRows;
    cols = entryCols > 0 ? entryCols : CellScreen::kCols;
  } else {
    rows = size.ws_row;
    cols = size.ws_col;
  }
  out += plainCap + clearCap;
  shownAttr = atRow = atCol = -1;
  shownValid = false;
}

void TerminalView::Session::moveTo(int row, int col) {
  if (row == atRow && col == atCol) return;
  out += TerminalString(moveCap, row, col);
  atRow = row;
  atCol = col;
}

void TerminalView::Session::useAttribute(std::uint8_t attr) {
  if (attr == shownAttr) return;
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  out += plainCap;
  if (colours) {
    bool bright = fg >= 8 && colours >= 16;
    if (fg >= 8 && !bright) out += boldCap;
    out += TerminalString(fgCap, kAnsiColour[fg & 7] + (bright ? 8 : 0));
    out += TerminalString(bgCap, kAnsiColour[bg]);
  } else {
    if (fg >= 8) out += boldCap;
    if (bg != 0) out += reverseCap;
  }
  shownAttr = attr;
}

void TerminalView::Session::draw(int row, int col, Cell cell) {
  if (row >= rows || col >= cols) return;
  if (lastCellScrolls && row == rows - 1 && col == cols - 1) return;
  moveTo(row, col);
  useAttribute(cell.attr);
  char32_t glyph = Cp437Glyph(cell.ch);
  if (!utf8 && glyph >= 128) glyph = U'?';
  char bytes[4];
  out.append(bytes, AppendUtf8(glyph, bytes));
  // At the right margin terminals differ in where the cursor goes.
  atCol = col + 1 < cols ? col + 1 : -1;
  if (out.size() >= kFrameChunk) send();
}

void TerminalView::Session::send() {
  if (out.empty()) return;
  WriteWhole(STDOUT_FILENO, out.data(), out.size());
  out.clear();
}

std::unique_ptr<TerminalView> TerminalView::Open() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;
  WatchEndSignals();
  WatchResizes();
  auto session = std::make_unique<Session>();
  Session& s = *session;
  if (::tcgetattr(STDOUT_FILENO, &s.original) != 0) return nullptr;
  auto entry = DrawableTerminalType();
  if (!entry) return nullptr;
  s.utf8 = UseUtf8Characters();
  s.readCapabilities(*entry);
  // Ctrl+C, Ctrl+S, Ctrl+Q arrive as keys; CR stays CR; nothing echoes.
  s.raw = s.original;
  ::cfmakeraw(&s.raw);
  s.raw.c_cc[VMIN] = 1;
  s.raw.c_cc[VTIME] = 0;
  s.out = s.enterCap;
  s.followResize();
  std::string leave = TerminalString(s.moveCap, s.rows - 1, 0) + s.plainCap + s.cursorCap + s.leaveCap;
  // Leaving the alternate screen wipes what was drawn, so it is written
  // again as text on the normal screen; a terminal without one keeps it.
  if (!RememberDescriptor(STDOUT_FILENO, &s.original, ::fcntl(STDOUT_FILENO, F_GETFL), leave,
                          s.leaveCap.empty() ? nullptr : WritePartingText))
    return nullptr;
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &s.raw);
  std::unique_ptr<TerminalView> view(new TerminalView);
  view->session_ = std::move(session);
  return view;
}

TerminalView::~TerminalView() {
  // The leave sequence, the terminal's own mode, then the parting text.
  RestoreDescriptor(STDOUT_FILENO);
}

int TerminalView::keyDescriptor() const { return STDIN_FILENO; }

void TerminalView::show(const CellScreen& screen) {
  Session& s = *session_;
  s.followResize();
  bool changed = false;
  for (int row = 0; row < CellScreen::kRows; ++row) {
    for (int col = 0; col < CellScreen::kCols; ++col) {
      Cell cell = screen.cell(row + 1, col + 1);
      Cell& last = s.shown[row * CellScreen::kCols + col];
      if (s.shownValid && last == cell) continue;
      s.draw(row, col, cell);
      last = cell;
      changed = true;
    }
  }
  s.shownValid = true;
  if (changed && !s.leaveCap.empty()) KeepPartingText(screen);
  CursorMode mode = CursorModeOf(screen);
  // Nothing new: nothing is sent.
  if (!changed && mode == s.cursorMode && screen.cursorRow() == s.cursorRow &&
      screen.cursorCol() == s.cursorCol) {
    s.send();  // a redraw begun by a resize, or the first frame's start
    return;
  }
  if (mode != s.cursorMode) {
    s.out += mode == CursorMode::kHidden  ? s.hideCap
             : mode == CursorMode::kBlock ? s.blockCap
                                          : s.cursorCap;
    s.cursorMode = mode;
  }
  s.cursorRow = screen.cursorRow();
  s.cursorCol = screen.cursorCol();
  s.moveTo(s.cursorRow - 1, s.cursorCol - 1);
  s.send();
}

void TerminalView::ring() {
  const std::string ring = session_->bellCap.empty() ? "\a" : session_->bellCap;
  WriteWhole(STDOUT_FILENO, ring.data(), ring.size());
}

// The shell runs on the screen as last shown, from the cursor on, so that
// the door's hint above it ("Type EXIT to return ...") stays in view; only
// the terminal's modes, colours and cursor go back to normal.
void TerminalView::suspend() {
  Session& s = *session_;
  s.out += s.plainCap + s.cursorCap;
  s.send();
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &s.original);
}

void TerminalView::resume() {
  Session& s = *session_;
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &s.raw);
  // A full-screen program run from the shell may have left the screen the
  // door draws on.
  s.out += s.enterCap + s.clearCap;
  s.shownValid = false;
  s.shownAttr = s.atRow = s.atCol = -1;
  s.cursorMode.reset();
  resized = 1;
}

}  // namespace zarvo
