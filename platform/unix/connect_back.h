#pragma once
// Connect-back: the BBS listens on a port for the door's connection, which
// then carries the caller.
#include <string>

#include "platform/unix/unique_fd.h"

namespace zarvo {

// How long a port that is not listening yet is tried again.
constexpr double kConnectBackSeconds = 5.0;

// A connected TCP socket to "HOST:PORT" ("[::1]:PORT" for an IPv6 address),
// tried again until `retrySeconds` have passed while nothing listens there.
// Throws RunError(kDeviceUnavailable) for a bad setting, an unknown host, a
// port that refuses or never answers, or an end request meanwhile.
UniqueFd ConnectBack(const std::string& hostAndPort, double retrySeconds = kConnectBackSeconds);

}  // namespace zarvo
