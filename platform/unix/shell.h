#pragma once
// The sysop's shell on the terminal in its normal mode.

namespace zarvo {

// Runs $SHELL (else /bin/sh) interactively and waits until the sysop leaves
// it; upper-case EXIT leaves it as exit does. The program itself ignores the
// terminal's interrupt and quit keys meanwhile, as system() does.
void RunInteractiveShell();

}  // namespace zarvo
