#include "platform/unix/terminal_view.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/unix/end_request.h"
#include "platform/unix/frame_diff.h"
#include "platform/unix/parting_text.h"
#include "platform/unix/terminal_restore.h"
#include "platform/unix/terminal_type.h"
#include "platform/unix/terminfo_parameters.h"
#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

// The glyphs need a UTF-8 character type; a terminal locale without one
// falls back to C.UTF-8, which every current C library has.
bool UseUtf8Characters() {
  auto utf8 = [] { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; };
  if (std::setlocale(LC_CTYPE, "") && utf8()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") && utf8();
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

}  // namespace

// The terminal's strings, read from terminfo once, and what the terminal
// shows now: each show sends what the frame diff gives, in one write.
struct TerminalView::Session {
  termios original{}, raw{};
  TerminalCapabilities terminal;
  std::string bellCap;
  std::string enterCap, leaveCap;  // the alternate screen, when the terminal has one
  int entryRows = -1, entryCols = -1;  // the entry's size; -1 when it has none
  TerminalState state;
  Frame next;
  // The switch to the alternate screen (cleared after the shell), sent
  // ahead of the next frame in its write.
  std::string pending;

  void followResize();
  void send(const std::string& bytes);
};

void TerminalView::Session::followResize() {
  if (!resized) return;
  resized = 0;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    // A terminal that does not say: the entry's size, else the PC's.
    terminal.rows = entryRows > 0 ? entryRows : CellScreen::kRows;
    terminal.cols = entryCols > 0 ? entryCols : CellScreen::kCols;
  } else {
    terminal.rows = size.ws_row;
    terminal.cols = size.ws_col;
  }
  state.cellsKnown = false;
}

void TerminalView::Session::send(const std::string& bytes) {
  if (!bytes.empty()) WriteWhole(STDOUT_FILENO, bytes.data(), bytes.size());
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
  s.terminal = TerminalCapabilities::Of(*entry, UseUtf8Characters());
  s.bellCap = WithoutPadding(entry->text(TerminfoEntry::Text::kBell));
  s.enterCap = WithoutPadding(entry->text(TerminfoEntry::Text::kEnterAlternateScreen));
  s.leaveCap = WithoutPadding(entry->text(TerminfoEntry::Text::kLeaveAlternateScreen));
  s.entryRows = entry->number(TerminfoEntry::Number::kLines);
  s.entryCols = entry->number(TerminfoEntry::Number::kColumns);
  // Ctrl+C, Ctrl+S, Ctrl+Q arrive as keys; CR stays CR; nothing echoes.
  s.raw = s.original;
  ::cfmakeraw(&s.raw);
  s.raw.c_cc[VMIN] = 1;
  s.raw.c_cc[VTIME] = 0;
  s.pending = s.enterCap;
  s.followResize();
  const TerminalCapabilities& t = s.terminal;
  // The terminal type draws only when it can place the cursor.
  std::string leave = ExpandParameters(t.move, {t.rows - 1, 0}) + t.plain + t.normalCursor + s.leaveCap;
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
  s.next.assign(screen);
  if (!s.leaveCap.empty() && (!s.state.cellsKnown || s.next.cells != s.state.shown.cells))
    KeepPartingText(screen);
  FrameDiff diff = DiffFrames(s.state, s.next, s.terminal);
  s.state.wrote(s.next, diff);
  diff.bytes.insert(0, s.pending);
  s.pending.clear();
  s.send(diff.bytes);
}

void TerminalView::ring() {
  session_->send(session_->bellCap.empty() ? "\a" : session_->bellCap);
}

// The shell runs on the screen as last shown, from the cursor on, so that
// the door's hint above it ("Type EXIT to return ...") stays in view; only
// the terminal's modes, colours and cursor go back to normal.
void TerminalView::suspend() {
  Session& s = *session_;
  s.send(s.pending + s.terminal.plain + s.terminal.normalCursor);
  s.pending.clear();
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &s.original);
}

void TerminalView::resume() {
  Session& s = *session_;
  ::tcsetattr(STDOUT_FILENO, TCSADRAIN, &s.raw);
  // A full-screen program run from the shell may have left the screen the
  // door draws on.
  s.pending += s.enterCap + s.terminal.clear;
  s.state.cellsKnown = s.state.cursorModeKnown = false;
  resized = 1;
}

}  // namespace zarvo
