#pragma once
// The door's local screen offered on a Unix-domain socket to one watcher at
// a time (`zarvo30 --watch`): the door's own user or root, told apart by the
// socket's permissions and the peer's credentials. With nobody watching it
// is one listening descriptor in the console's wait and does nothing else;
// a watcher that stalls or vanishes is dropped, never waited for.
#include <poll.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/cell_screen.h"
#include "platform/watch_stream.h"
#include "platform/unix/unique_fd.h"

namespace zarvo {

class ScreenShare {
 public:
  // Descriptors a share adds to a wait at most.
  static constexpr nfds_t kMostWaits = 2;
  // A watcher that has taken nothing for this long while output waits is dropped.
  static constexpr double kStallSeconds = 10.0;

  // The socket in the first of `directories` that can be made private and
  // holds the socket's path (stale sockets of ended doors are left to the
  // watcher, so that a start costs the same beside any number of doors).
  // Null when none can be made: the call goes on unwatched.
  // A place that is there but not this user's own is passed over and named
  // in `refused` with the reason.
  static std::unique_ptr<ScreenShare> Offer(const std::vector<std::string>& directories,
                                            std::function<watch::CallSummary()> describe,
                                            std::vector<std::string>* refused = nullptr);
  ~ScreenShare();
  ScreenShare(const ScreenShare&) = delete;
  ScreenShare& operator=(const ScreenShare&) = delete;

  const std::string& path() const { return path_; }
  bool watched() const { return static_cast<bool>(watcher_); }

  // Puts its descriptors into `waits` (room for kMostWaits); returns how many.
  nfds_t addWaits(pollfd* waits) const;
  // What the wait found on those same entries: a new watcher, keys, room
  // for output, a watcher gone.
  void handleWaits(const pollfd* waits, nfds_t count, const CellScreen& screen);

  // Sends the watcher what changed; while earlier output still waits the
  // changes wait too, so that a slow watcher costs one screen's worth.
  void show(const CellScreen& screen);
  void ring();
  // The last screen and how the call ended; the watcher is then let go.
  void end(const CellScreen& screen, const std::string& how);

  bool hasKey() const { return watcher_ && session_.hasKey(); }
  PcKey takeKey() { return session_.takeKey(); }

 private:
  ScreenShare() = default;
  void accept(const CellScreen& screen);
  void readKeys();
  // Writes what the socket takes now; drops a watcher that is gone or stalled.
  void flush();
  void drop();
  watch::CallSummary summary() const;

  UniqueFd listener_;
  std::string path_;
  std::function<watch::CallSummary()> describe_;
  double startedAt_ = 0;

  UniqueFd watcher_;
  std::string watcherName_;  // who watches, for a second one
  watch::WatchSession session_;
  std::string output_;
  double stalledSince_ = -1;
};

}  // namespace zarvo
