#include "platform/unix/terminal_view.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <clocale>
#include <cstring>
#include <optional>
#include <string>

// ncurses after the system headers: its macros clash with little, but keep it last.
#include <ncurses.h>
#include <term.h>

#include "platform/cp437.h"
#include "platform/unix/end_request.h"
#include "platform/unix/parting_text.h"
#include "platform/unix/terminal_restore.h"
#include "platform/unix/terminal_type.h"

namespace zarvo {

namespace {

constexpr int kCellCount = CellScreen::kRows * CellScreen::kCols;

// PC colour numbers 0-7 in curses' order.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The glyphs need a UTF-8 character type; a terminal locale without one
// falls back to C.UTF-8, which every current C library has.
bool UseUtf8Characters() {
  auto utf8 = [] { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; };
  if (std::setlocale(LC_CTYPE, "") && utf8()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") && utf8();
}

std::string TerminalString(const char* capability) {
  char* value = tigetstr(capability);
  return value && value != reinterpret_cast<char*>(-1) ? value : "";
}

// What endwin() would send, prepared now so that a signal handler can send it.
std::string LeaveSequence() {
  std::string leave;
  std::string cup = TerminalString("cup");
  if (!cup.empty())
    if (char* bottom = tiparm(cup.c_str(), LINES - 1, 0)) leave += bottom;
  return leave + TerminalString("sgr0") + TerminalString("cnorm") + TerminalString("rmcup");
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

// Curses' cursor mode for the PC cursor: a cursor from line 4 or higher is
// a block; a start line with bit 5 set hides it, as on the PC.
int CursorMode(const CellScreen& screen) {
  if (!screen.cursorVisible() || (screen.cursorStartLine() & 0x20)) return 0;
  return screen.cursorStartLine() <= 4 ? 2 : 1;
}

}  // namespace

struct TerminalView::Session {
  SCREEN* screen = nullptr;
  bool utf8 = true;
  bool colours = false;
  bool sixteenColours = false;
  // Leaving the alternate screen wipes what was drawn, so it is written
  // again as text on the normal screen; a terminal without one keeps it.
  bool partingText = false;
  std::array<short, 128> pairOfColours{};  // 0: not made yet
  short nextPair = 1;
  std::array<Cell, kCellCount> shown{};
  bool shownValid = false;
  int cursorMode = -1;
  int cursorRow = 0, cursorCol = 0;
  int rows = 0, cols = 0;

  short pairFor(int fg, int bg);
  void draw(int row, int col, Cell cell);
  void followResize();
};

short TerminalView::Session::pairFor(int fg, int bg) {
  if (!sixteenColours) fg &= 7;
  // Pairs are made as colours first appear: a screen uses few of them, so
  // even a terminal with 64 pairs runs out only in theory (then the
  // terminal's own colours stand in).
  short& pair = pairOfColours[bg * 16 + fg];
  if (pair == 0 && nextPair < COLOR_PAIRS) {
    short foreground = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
    init_pair(nextPair, foreground, kCursesColour[bg]);
    pair = nextPair++;
  }
  return pair;
}

void TerminalView::Session::draw(int row, int col, Cell cell) {
  int fg = cell.attr & 15;
  int bg = (cell.attr >> 4) & 7;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colours) {
    pair = pairFor(fg, bg);
    if (!sixteenColours && fg >= 8) attrs |= A_BOLD;
  } else {
    if (fg >= 8) attrs |= A_BOLD;
    if (bg != 0) attrs |= A_REVERSE;
  }
  char32_t glyph = Cp437Glyph(cell.ch);
  if (!utf8 && glyph >= 128) glyph = U'?';
  wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t shaped;
  setcchar(&shaped, text, attrs, pair, nullptr);
  mvadd_wch(row, col, &shaped);
}

void TerminalView::Session::followResize() {
  if (!resized) return;
  resized = 0;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == rows && size.ws_col == cols) return;
  rows = size.ws_row;
  cols = size.ws_col;
  resizeterm(rows, cols);
  clearok(curscr, TRUE);
  shownValid = false;
}

std::unique_ptr<TerminalView> TerminalView::Open() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;
  // Our handlers first: ncurses then leaves SIGINT, SIGTERM and SIGWINCH to us.
  WatchEndSignals();
  WatchResizes();
  termios original{};
  if (::tcgetattr(STDOUT_FILENO, &original) != 0) return nullptr;
  std::optional<std::string> type = DrawableTerminalType();
  if (!type) return nullptr;
  auto session = std::make_unique<Session>();
  session->utf8 = UseUtf8Characters();
  session->screen = newterm(type->c_str(), stdout, stdin);
  if (!session->screen) return nullptr;
  // Ctrl+C, Ctrl+S, Ctrl+Q arrive as keys; CR stays CR.
  raw();
  noecho();
  nonl();
  typeahead(-1);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    // Every cell gets its colours explicitly: the PC's grey on black, not
    // whatever the sysop's terminal uses by default.
    start_color();
    session->colours = true;
    session->sixteenColours = COLORS >= 16;
  }
  getmaxyx(stdscr, session->rows, session->cols);
  session->partingText = !TerminalString("rmcup").empty();
  RememberDescriptor(STDOUT_FILENO, &original, ::fcntl(STDOUT_FILENO, F_GETFL), LeaveSequence(),
                     session->partingText ? WritePartingText : nullptr);
  std::unique_ptr<TerminalView> view(new TerminalView);
  view->session_ = std::move(session);
  return view;
}

TerminalView::~TerminalView() {
  endwin();
  ForgetDescriptor(STDOUT_FILENO);
  WritePartingText(STDOUT_FILENO);
  delscreen(session_->screen);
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
  if (changed && s.partingText) KeepPartingText(screen);
  int mode = CursorMode(screen);
  // Nothing new: nothing is sent, not even a look at the terminal.
  if (!changed && mode == s.cursorMode && screen.cursorRow() == s.cursorRow &&
      screen.cursorCol() == s.cursorCol)
    return;
  if (mode != s.cursorMode) {
    if (curs_set(mode) == ERR && mode == 2) curs_set(1);
    s.cursorMode = mode;
  }
  s.cursorRow = screen.cursorRow();
  s.cursorCol = screen.cursorCol();
  move(s.cursorRow - 1, s.cursorCol - 1);
  refresh();
}

void TerminalView::ring() { beep(); }

// The shell runs on the screen as last shown, from the cursor on, so that
// the door's hint above it ("Type EXIT to return ...") stays in view; only
// the terminal's modes, colours and cursor go back to normal.
void TerminalView::suspend() {
  vidattr(A_NORMAL);
  curs_set(1);
  def_prog_mode();
  reset_shell_mode();
}

void TerminalView::resume() {
  reset_prog_mode();
  // A full-screen program run from the shell may have left the screen the
  // door draws on.
  putp(TerminalString("smcup").c_str());
  clearok(curscr, TRUE);
  session_->shownValid = false;
  session_->cursorMode = -1;
}

}  // namespace zarvo
