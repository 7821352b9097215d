#pragma once
// A pseudo-terminal pair for tests: the test holds the master (the caller's
// modem), the code under test opens the slave by its path.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/unix/poll_wait.h"
#include "platform/unix/unique_fd.h"

namespace zarvo {

struct PtyPair {
  PtyPair() : master(::posix_openpt(O_RDWR | O_NOCTTY)) {
    ::grantpt(master.get());
    ::unlockpt(master.get());
    slavePath = ::ptsname(master.get());
  }
  // What the master can read within `seconds`, up to `want` bytes.
  std::string readMaster(std::size_t want, double seconds = 2.0) {
    std::string got;
    double end = MonotonicSeconds() + seconds;
    while (got.size() < want && ReadableWithin(master.get(), end - MonotonicSeconds())) {
      char bytes[4096];
      ssize_t n = ::read(master.get(), bytes, sizeof bytes);
      if (n <= 0) break;
      got.append(bytes, static_cast<std::size_t>(n));
    }
    return got;
  }
  void hangUp() { master.reset(); }

  UniqueFd master;
  std::string slavePath;
};

}  // namespace zarvo
