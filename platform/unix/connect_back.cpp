#include "platform/unix/connect_back.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/run_error.h"
#include "platform/unix/real_console.h"
#include "platform/unix/end_request.h"
#include "platform/unix/poll_wait.h"

namespace zarvo {

namespace {

constexpr double kRetryPause = 0.2;

[[noreturn]] void Unavailable(const std::string& what) {
  throw RunError(error_code::kDeviceUnavailable, what);
}

// Waits on `fd` for `events` until `deadline`; false when the time ran out
// or the program was asked to end. poll passes over a negative descriptor,
// so with `fd` -1 this only sleeps.
bool AwaitUntil(int fd, short events, double deadline) {
  for (;;) {
    if (EndRequested()) return false;
    double left = deadline - MonotonicSeconds();
    if (left <= 0) return false;
    pollfd waits[2] = {{fd, events, 0}, {EndWakeDescriptor(), POLLIN, 0}};
    PollFor(waits, 2, left);
    if (fd >= 0 && waits[0].revents) return true;
  }
}

// One attempt on one address: the connected socket, or an empty one with
// errno telling why not.
UniqueFd TryConnect(const addrinfo& address, double deadline) {
  UniqueFd fd(::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                       address.ai_protocol));
  if (!fd) return fd;
  if (::connect(fd.get(), address.ai_addr, address.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) return UniqueFd{};
    if (!AwaitUntil(fd.get(), POLLOUT, deadline)) {
      errno = ETIMEDOUT;
      return UniqueFd{};
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      errno = error ? error : errno;
      return UniqueFd{};
    }
  }
  // The door's screens leave in whole writes; each should go at once.
  int on = 1;
  ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

UniqueFd ConnectBack(const std::string& hostAndPort, double retrySeconds) {
  std::size_t colon = hostAndPort.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == hostAndPort.size())
    Unavailable("tcp: wants HOST:PORT, not \"" + hostAndPort + "\"");
  std::string host = hostAndPort.substr(0, colon), port = hostAndPort.substr(colon + 1);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (int failed = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); failed != 0)
    Unavailable("tcp:" + hostAndPort + ": " + ::gai_strerror(failed));
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);

  const double deadline = MonotonicSeconds() + retrySeconds;
  int lastError = 0;
  for (;;) {
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
      UniqueFd fd = TryConnect(*address, deadline);
      if (fd) return fd;
      lastError = errno;
    }
    // A BBS may start the door a moment before it listens: try again.
    AwaitUntil(-1, 0, std::min(deadline, MonotonicSeconds() + kRetryPause));
    if (EndRequested() || MonotonicSeconds() >= deadline) break;
  }
  Unavailable("tcp:" + hostAndPort + ": " + std::strerror(lastError ? lastError : ETIMEDOUT));
}

}  // namespace zarvo
