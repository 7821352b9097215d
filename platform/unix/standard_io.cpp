// Whether a person is on the program's standard input and output.
#include <unistd.h>

#include "platform/unix/real_console.h"

namespace zarvo {

bool StandardIoIsTerminal() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

}  // namespace zarvo
