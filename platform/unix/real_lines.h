#pragma once
// The caller's lines of the running program, as the settings of COM1 and
// COM2 (ZARVO_COM1, ZARVO_COM2) name them.
#include <memory>
#include <string>

#include "platform/link.h"

namespace zarvo {

// What stands for each port: a device path, "stdio", "fd:N", "telnet:N" or
// "tcp:HOST:PORT"; empty for the default device, /dev/ttyS0 and /dev/ttyS1.
struct PortLines {
  std::string com1, com2;
  // A socket handed over in DOOR32.SYS comes from a BBS that relays: the
  // BBS has taken Telnet out already, so the door reads it raw.
  bool handedSocketRelayed = false;
};

// Links as `lines` names them.
std::unique_ptr<LinkOpener> MakeSystemLinkOpener(const PortLines& lines);

// True when either port is the door's standard input and output; the local
// screen then stays headless so that nothing but the door's output reaches
// the caller.
bool StdioLinkConfigured(const PortLines& lines);

// True when the program's standard error is the caller's own line: the same
// terminal or socket as `lineDescriptor` (-1 for none) or as the line either
// port's setting names. A message there would reach the caller.
bool StandardErrorIsCallersLine(int lineDescriptor, const PortLines& lines);

}  // namespace zarvo
