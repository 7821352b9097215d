#pragma once
// The sysop's shell on the terminal in its normal mode.
#include <string>
#include <vector>

namespace zarvo {

// Runs $SHELL interactively and waits until the sysop leaves it; upper-case
// EXIT leaves it as exit does. A $SHELL that is unset, cannot be run, or
// cannot be taught EXIT (anything but bash, zsh, fish and the sh family)
// gives way to /bin/sh. The terminal's interrupt and quit keys do not reach
// the program meanwhile, as with system(); a SIGINT sent by the BBS does,
// and ends the program's wait as an end request (see end_request.h). The
// shell's environment is the program's with `settings` ("NAME=value") in
// place of entries of the same names.
void RunInteractiveShell(const std::vector<std::string>& settings);

}  // namespace zarvo
