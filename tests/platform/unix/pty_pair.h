#pragma once
// A pseudo-terminal pair for tests: the test holds the master (the caller's
// modem), the code under test opens the slave by its path.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/unix/unique_fd.h"

namespace zarvo {

struct PtyPair {
  PtyPair() : master(::posix_openpt(O_RDWR | O_NOCTTY)) {
    ::grantpt(master.get());
    ::unlockpt(master.get());
    slavePath = ::ptsname(master.get());
  }
  // Everything the master can read within `seconds`.
  std::string readMaster(std::size_t want, double seconds = 2.0);
  void hangUp() { master.reset(); }

  UniqueFd master;
  std::string slavePath;
};

}  // namespace zarvo
