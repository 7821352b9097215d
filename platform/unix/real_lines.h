#pragma once
// The caller's lines of the running program, as ZARVO_COM1 and ZARVO_COM2
// name them.
#include <memory>

#include "platform/link.h"

namespace zarvo {

// Links as ZARVO_COM1 and ZARVO_COM2 name them: a device path (default
// /dev/ttyS0 and /dev/ttyS1), "stdio", "fd:N", "telnet:N" or "tcp:HOST:PORT".
std::unique_ptr<LinkOpener> MakeSystemLinkOpener();

// True when either port is the door's standard input and output; the local
// screen then stays headless so that nothing but the door's output reaches
// the caller.
bool StdioLinkConfigured();

// True when the program's standard error is the caller's own line: the same
// terminal or socket as `lineDescriptor` (-1 for none) or as the line either
// port's setting names. A message there would reach the caller.
bool StandardErrorIsCallersLine(int lineDescriptor);

}  // namespace zarvo
