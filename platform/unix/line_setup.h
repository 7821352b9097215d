#pragma once
// Opening each kind of caller's line; the port settings name them
// (link_opener.cpp).
#include <memory>
#include <string>

#include "platform/unix/descriptor_link.h"

namespace zarvo {

// A serial device: raw 8N1 at `speed` (no text keeps the line's speed), no
// flow control, never waiting for carrier, DTR kept up when it is closed.
// Throws RunError(kDeviceUnavailable) when it cannot be opened or set.
std::unique_ptr<Link> OpenSerialLine(const std::string& path, const LineSpeed& speed);
// The caller on the door's standard input and output.
std::unique_ptr<Link> OpenStdioLine();
// An inherited, connected descriptor ("fd:N" names it).
std::unique_ptr<Link> OpenInheritedLine(int fd);
// An inherited, connected socket, raw; anything but an open socket is
// refused.
std::unique_ptr<Link> OpenSocketLine(int fd);
// The same spoken to in Telnet ("telnet:N").
std::unique_ptr<Link> OpenTelnetLine(int fd);
// A connection the door makes to a port the BBS listens on ("tcp:HOST:PORT").
std::unique_ptr<Link> OpenConnectBackLine(const std::string& hostAndPort);

}  // namespace zarvo
