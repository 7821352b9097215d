#pragma once
// Writing every byte to a blocking descriptor on the ways out of the
// program, from a signal handler too: only write(2), retried on EINTR.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace zarvo {

// False at the first error (errno tells which): a terminal that is gone
// takes nothing, and the ways out of the program ignore it.
inline bool WriteWhole(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace zarvo
