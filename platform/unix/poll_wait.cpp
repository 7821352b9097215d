#include "platform/unix/poll_wait.h"

#include <malloc.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>

namespace zarvo {

namespace {

// A wait this long or longer is the program settling down to idle.
constexpr double kLongWait = 1.0;

// Start-up frees much of what it read (files, entries); the pages the
// allocator keeps for it go back before the program first sits idle.
void GiveBackStartUpMemory() {
  static bool givenBack = false;
  if (givenBack) return;
  givenBack = true;
  ::malloc_trim(0);
}

}  // namespace

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int PollFor(pollfd* fds, nfds_t count, double seconds) {
  int timeoutMs = 0;
  if (seconds > 0) {
    double ms = std::ceil(seconds * 1000.0);
    timeoutMs = ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
  }
  if (seconds >= kLongWait) GiveBackStartUpMemory();
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = 0;
  int ready = ::poll(fds, count, timeoutMs);
  if (ready < 0 && errno == EINTR) return 0;
  return ready;
}

bool ReadableWithin(int fd, double seconds) {
  pollfd p{fd, POLLIN, 0};
  return PollFor(&p, 1, seconds) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL));
}

}  // namespace zarvo
