#pragma once
// Descriptors whose terminal mode or file flags the program changed, put
// back on every way out: normal destruction, std::exit, and from inside a
// handler of a signal that ends the program (so restoring is
// async-signal-safe and uses only what was prepared beforehand).
#include <termios.h>

#include <string_view>

namespace zarvo {

// Remembers how `fd` was before the program changed it: its terminal mode
// (when `mode` is given), its file status flags, bytes to write to it when
// leaving (a terminal's reset sequence; may be empty), and what to run on it
// once its mode is back (async-signal-safe; may be null). Returns false when
// no slot is free, in which case nothing is remembered.
using AfterRestore = void (*)(int fd);
bool RememberDescriptor(int fd, const termios* mode, int fileFlags, std::string_view leaveBytes,
                        AfterRestore afterRestore = nullptr);
// Restores `fd` now and forgets it.
void RestoreDescriptor(int fd);
// Forgets `fd` without touching it (its owner has put it back already).
void ForgetDescriptor(int fd);
// Restores every remembered descriptor; safe inside a signal handler.
void RestoreAllDescriptors();

}  // namespace zarvo
