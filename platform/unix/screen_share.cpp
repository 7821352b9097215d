#include "platform/unix/screen_share.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unix/door_user.h"
#include "platform/unix/poll_wait.h"
#include "platform/unix/watch_places.h"

namespace zarvo {

namespace {

// Bytes read from a watcher at a time: keys are a few bytes each.
constexpr std::size_t kKeyChunk = 256;
// How long the last words to a watcher may hold up the end of the call.
constexpr double kLastWordsSeconds = 0.5;

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// A listening socket at `path`, mode 0600; empty on failure.
UniqueFd Listen(const std::string& path) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) return fd;
  sockaddr_un address = AddressOf(path);
  int bound = ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  if (bound != 0 && errno == EADDRINUSE) {
    // The name is taken by a socket that an earlier process of the same id
    // left: this id is ours now.
    ::unlink(path.c_str());
    bound = ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  // Its mode set after it is made (one call, where a umask set and put back
  // would be two): until then it lies in a directory no one else may enter.
  if (bound == 0 && ::chmod(path.c_str(), 0600) != 0) {
    ::unlink(path.c_str());
    return UniqueFd();
  }
  if (bound != 0 || ::listen(fd.get(), 4) != 0) {
    if (bound == 0) ::unlink(path.c_str());
    return UniqueFd();
  }
  return fd;
}

// What a refused peer is told, written if the socket takes it at once.
void Refuse(int fd, const std::string& why) {
  std::string message = watch::Encode(watch::MessageType::kRefused, why);
  [[maybe_unused]] ssize_t n = ::send(fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

std::unique_ptr<ScreenShare> ScreenShare::Offer(const std::vector<std::string>& directories,
                                                std::function<watch::CallSummary()> describe,
                                                std::vector<std::string>* refused) {
  std::string name = WatchSocketName(describe().node, ::getpid());
  for (const std::string& dir : directories) {
    std::string path = dir + "/" + name;
    // Sockets of ended doors are left to the watcher, which sweeps them:
    // a start costs the same however many doors run.
    if (!FitsSocketAddress(path)) continue;
    if (!PreparePrivateDirectory(dir)) {
      // Another user may have made it first to watch or to silence the call.
      std::string why = WhyNotPrivate(dir, DoorUser());
      if (refused && !why.empty()) refused->push_back(dir + " (" + why + ")");
      continue;
    }
    UniqueFd listener = Listen(path);
    if (!listener) continue;
    std::unique_ptr<ScreenShare> share(new ScreenShare);
    share->listener_ = std::move(listener);
    share->path_ = path;
    share->describe_ = std::move(describe);
    share->startedAt_ = MonotonicSeconds();
    return share;
  }
  return nullptr;
}

ScreenShare::~ScreenShare() { ::unlink(path_.c_str()); }

watch::CallSummary ScreenShare::summary() const {
  watch::CallSummary call = describe_();
  call.secondsOn = static_cast<long>(MonotonicSeconds() - startedAt_);
  call.doorPid = ::getpid();
  call.doorUser = UserName(DoorUser());
  return call;
}

nfds_t ScreenShare::addWaits(pollfd* waits) const {
  nfds_t count = 0;
  waits[count++] = {listener_.get(), POLLIN, 0};
  if (watcher_)
    waits[count++] = {watcher_.get(), static_cast<short>(POLLIN | (output_.empty() ? 0 : POLLOUT)), 0};
  return count;
}

void ScreenShare::handleWaits(const pollfd* waits, nfds_t count, const CellScreen& screen) {
  for (nfds_t i = 0; i < count; ++i) {
    if (!waits[i].revents) continue;
    if (waits[i].fd == listener_.get()) {
      accept(screen);
    } else if (watcher_ && waits[i].fd == watcher_.get()) {
      if (waits[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readKeys();
      if (watcher_ && (waits[i].revents & POLLOUT)) flush();
    }
  }
}

void ScreenShare::accept(const CellScreen& screen) {
  UniqueFd peer(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (!peer) return;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return;
  uid_t door = DoorUser();
  if (credentials.uid != door && credentials.uid != 0) {
    Refuse(peer.get(), "This call is not yours: " + WhoMayWatch(door) + ".");
    return;
  }
  std::string name = UserName(credentials.uid) + " (process " + std::to_string(credentials.pid) + ")";
  if (watcher_) {
    std::string busy = watch::EncodeCall(summary());
    [[maybe_unused]] ssize_t n = ::send(peer.get(), busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Refuse(peer.get(), "This call is already watched by " + watcherName_ + ".");
    return;
  }
  watcher_ = std::move(peer);
  watcherName_ = name;
  session_ = watch::WatchSession();
  output_ = session_.start(summary(), screen);
  stalledSince_ = -1;
  flush();
}

void ScreenShare::readKeys() {
  char bytes[kKeyChunk];
  ssize_t n = ::recv(watcher_.get(), bytes, sizeof bytes, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0 || !session_.receive(std::string_view(bytes, static_cast<std::size_t>(n)))) drop();
}

void ScreenShare::flush() {
  while (!output_.empty()) {
    ssize_t n = ::send(watcher_.get(), output_.data(), output_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      output_.erase(0, static_cast<std::size_t>(n));
      stalledSince_ = -1;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      double now = MonotonicSeconds();
      if (stalledSince_ < 0) stalledSince_ = now;
      if (now - stalledSince_ >= kStallSeconds) drop();
      return;
    }
    drop();
    return;
  }
}

void ScreenShare::drop() {
  watcher_.reset();
  output_.clear();
  session_ = watch::WatchSession();
}

void ScreenShare::show(const CellScreen& screen) {
  if (!watcher_) return;
  if (output_.empty()) output_ = session_.show(screen);
  flush();
}

void ScreenShare::ring() {
  if (!watcher_) return;
  output_ += watch::WatchSession::ring();
  flush();
}

void ScreenShare::end(const CellScreen& screen, const std::string& how) {
  if (!watcher_) return;
  output_ += session_.show(screen) + watch::WatchSession::end(how);
  double deadline = MonotonicSeconds() + kLastWordsSeconds;
  flush();
  while (watcher_ && !output_.empty()) {
    double left = deadline - MonotonicSeconds();
    pollfd room{watcher_.get(), POLLOUT, 0};
    if (left <= 0 || PollFor(&room, 1, left) <= 0) break;
    flush();
  }
  drop();
}

}  // namespace zarvo
