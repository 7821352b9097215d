#pragma once
// Shows the cell model on the terminal of standard input and output with
// the strings terminfo gives for it: each frame leaves in one write, as the
// frame diff gives it against what the terminal shows (only the cells that
// changed, always as glyphs, never as control bytes). Nothing in it grows
// with the terminal.
#include <memory>

#include "platform/cell_screen.h"

namespace zarvo {

class TerminalView {
 public:
  // Null when standard input and output are not a terminal, or when no
  // terminal type will draw on it (see DrawableTerminalType).
  static std::unique_ptr<TerminalView> Open();
  // Gives the terminal back; the frame shown last stays on it as text.
  ~TerminalView();
  TerminalView(const TerminalView&) = delete;
  TerminalView& operator=(const TerminalView&) = delete;

  // The descriptor that the keys are read from.
  int keyDescriptor() const;
  void show(const CellScreen& screen);
  void ring();
  // Hands the terminal back in its normal mode (for the shell)...
  void suspend();
  // ...and takes it again, drawing everything afresh at the next show.
  void resume();

 private:
  TerminalView() = default;
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace zarvo
