#pragma once
// Where a door offers its local screen: a socket in a directory private to
// the door's user, $XDG_RUNTIME_DIR/zarvo/ when that is set, else
// /tmp/zarvo-UID/, and where another user has taken that name,
// ~/.cache/zarvo/ (no other user can make a place under the user's home). The socket's name carries the node number (when the drop
// file gives one) and the door's process id: node1-4242.sock, door-4242.sock.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/unix/directory_listing.h"

namespace zarvo {

struct WatchDirectory {
  std::string path;
  uid_t owner;
};

// This user's place under the home, ~/.cache/zarvo, which no other user can
// make; empty when the user has no home.
std::string OwnHomePlace();

// This user's places, in the order a door tries them: $XDG_RUNTIME_DIR/zarvo
// (when set), /tmp/zarvo-UID and ~/.cache/zarvo.
std::vector<std::string> OwnWatchDirectories();

// Makes `path` (mode 0700, and its parent when that is missing) when it is
// missing; true when it then is a directory, not a link, owned by this user
// and closed to everyone else.
bool PreparePrivateDirectory(const std::string& path);

// Why `path` is no private place of `owner`'s ("it is a link", "it belongs
// to mallory", ...); empty when it is one, or when there is nothing there.
std::string WhyNotPrivate(const std::string& path, uid_t owner);

// True when `path` is a directory, not a link, owned by `owner` and closed
// to everyone else: only then are the sockets in it that user's doors.
bool IsPrivateDirectoryOf(const std::string& path, uid_t owner);

// The socket's name for a door; a node that is not a plain number is left out.
std::string WatchSocketName(const std::string& node, pid_t pid);

// The node number in a socket's name (its path or its name alone); empty
// when it carries none.
std::string NodeOfSocket(const std::string& path);

// True when the path fits into a socket address.
bool FitsSocketAddress(const std::string& path);

// The sockets of doors in `dir` (full paths, sorted); those whose process
// has ended are removed on the way when `removeStale`. A directory that
// cannot be read to its end is added to `unreadable`: a door in it may be
// missing. `readEntry` reads the directory (a failing one in tests).
std::vector<std::string> DoorSocketsIn(const std::string& dir, bool removeStale,
                                       std::vector<std::string>* unreadable = nullptr,
                                       ReadEntry readEntry = ::readdir);

// The places of every user's doors that exist on this machine and pass
// IsPrivateDirectoryOf (for root, who may watch them all): /tmp's, /run/user's
// and each user's ~/.cache/zarvo; directories that cannot be read to their
// end go to `unreadable`.
std::vector<WatchDirectory> EveryUsersWatchDirectories(std::vector<std::string>* unreadable = nullptr);

// The user's name, or the number when the system knows no name for it.
std::string UserName(uid_t uid);

// Who may watch the calls of `doorUser`'s doors: "only bbs (the door's
// user) or root may watch it".
std::string WhoMayWatch(uid_t doorUser);

}  // namespace zarvo
