#pragma once
// poll() with a timeout in seconds; the one way this layer waits.
#include <poll.h>

namespace zarvo {

// Seconds on the monotonic clock, for spans and deadlines.
double MonotonicSeconds();

// Waits on `fds` for at most `seconds` (rounded up to whole milliseconds, so
// a short remainder never turns into a zero-timeout spin). Returns poll()'s
// result; an interrupting signal counts as 0 ready descriptors.
int PollFor(pollfd* fds, nfds_t count, double seconds);

// True when `fd` has input or a hang-up within `seconds`.
bool ReadableWithin(int fd, double seconds);

}  // namespace zarvo
