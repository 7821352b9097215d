#pragma once
#include <string>

namespace zarvo {

// zarvo30 --watch: lists the running calls of this user's doors (every
// user's for root) and shows the one chosen live, its local screen on this
// terminal and this terminal's keys as the sysop's. `choice` is empty (the
// only call, or one picked from the list), a node number, or a socket's
// path. Returns the exit status: 0 after a watch, 1 when there is nothing
// this user may watch.
int WatchRunningCall(const std::string& choice);

}  // namespace zarvo
