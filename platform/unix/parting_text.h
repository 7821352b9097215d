#pragma once
// The screen last shown, as plain text for the terminal's normal screen once
// the program has given the terminal back: what the sysop saw last stays in
// view and in the scrollback, as a PC's screen stays as a program left it.
#include "platform/cell_screen.h"

namespace zarvo {

// Keeps rows 1 to the last one with anything on it as UTF-8 text, trailing
// blanks trimmed, each row ended by CR LF; no colours, no control sequences.
void KeepPartingText(const CellScreen& screen);
// Writes the kept text to `fd` once and forgets it; async-signal-safe.
void WritePartingText(int fd);

}  // namespace zarvo
