#include "platform/unix/watch_places.h"

#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/unix/door_user.h"


namespace zarvo {

namespace {

constexpr std::string_view kSocketSuffix = ".sock";
constexpr std::string_view kTmpPrefix = "/tmp/zarvo-";
constexpr std::string_view kRunUser = "/run/user/";
// Node numbers longer than this are no node numbers.
constexpr std::size_t kLongestNode = 5;

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
  if (!AllDigits(text)) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The door's process id from a socket's name; 0 when the name is no door's.
pid_t PidOfSocket(std::string_view name) {
  if (name.size() <= kSocketSuffix.size() || !name.ends_with(kSocketSuffix)) return 0;
  name.remove_suffix(kSocketSuffix.size());
  std::size_t dash = name.rfind('-');
  pid_t pid = 0;
  if (dash == std::string_view::npos || !ParseWhole(name.substr(dash + 1), pid)) return 0;
  return pid;
}

bool ProcessEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The entries of a directory; one that cannot be read to its end is added
// to `unreadable`, its entries read so far still taken.
std::vector<std::string> EntriesOf(const std::string& dir, std::vector<std::string>* unreadable,
                                   ReadEntry readEntry = ::readdir) {
  DirectoryListing listing = ListDirectory(dir, readEntry);
  if (listing.opened && listing.error != 0 && unreadable) unreadable->push_back(dir);
  return std::move(listing.names);
}

// The numbered entries of a directory: /tmp's zarvo-UID, /run/user's UID.
std::vector<uid_t> NumberedEntries(const std::string& dir, std::string_view prefix,
                                   std::vector<std::string>* unreadable) {
  std::vector<uid_t> numbers;
  for (const std::string& entry : EntriesOf(dir, unreadable)) {
    std::string_view name = entry;
    uid_t uid = 0;
    if (name.starts_with(prefix) && ParseWhole(name.substr(prefix.size()), uid))
      numbers.push_back(uid);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

// The place under a user's home, which no other user can make.
std::string HomePlace(const char* home) { return std::string(home) + "/.cache/zarvo"; }

std::string OwnHomePlace() {
  // The home the program was given (the BBS's for its doors, the sysop's
  // for --watch), else the one the system knows.
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* user = ::getpwuid(DoorUser());
    home = user && user->pw_dir ? user->pw_dir : nullptr;
  }
  return home && home[0] == '/' ? HomePlace(home) : std::string();
}

std::vector<std::string> OwnWatchDirectories() {
  std::vector<std::string> places;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') places.push_back(std::string(runtime) + "/zarvo");
  places.push_back(std::string(kTmpPrefix) + std::to_string(DoorUser()));
  if (std::string home = OwnHomePlace(); !home.empty()) places.push_back(home);
  return places;
}

namespace {

// Why the entry `info` is no private place of `owner`'s; empty when it is one.
std::string WhyNotPrivateEntry(const struct stat& info, uid_t owner) {
  if (S_ISLNK(info.st_mode)) return "it is a link";
  if (!S_ISDIR(info.st_mode)) return "it is not a directory";
  if (info.st_uid != owner) return "it belongs to " + UserName(info.st_uid);
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return std::string("other users may open it (mode ") + mode + ")";
  }
  return "";
}

}  // namespace

std::string WhyNotPrivate(const std::string& path, uid_t owner) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? WhyNotPrivateEntry(info, owner) : "";
}

bool IsPrivateDirectoryOf(const std::string& path, uid_t owner) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && WhyNotPrivateEntry(info, owner).empty();
}

bool PreparePrivateDirectory(const std::string& path) {
  // Looked at first: it is there on every start but the first.
  if (IsPrivateDirectoryOf(path, DoorUser())) return true;
  if (::mkdir(path.c_str(), 0700) != 0 && errno == ENOENT) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) ::mkdir(path.substr(0, slash).c_str(), 0700);
    ::mkdir(path.c_str(), 0700);
  }
  return IsPrivateDirectoryOf(path, DoorUser());
}

std::string WatchSocketName(const std::string& node, pid_t pid) {
  bool numbered = AllDigits(node) && node.size() <= kLongestNode;
  return (numbered ? "node" + node : std::string("door")) + "-" + std::to_string(pid) +
         std::string(kSocketSuffix);
}

std::string NodeOfSocket(const std::string& path) {
  std::string_view name = path;
  if (std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::size_t dash = name.find('-');
  if (PidOfSocket(name) <= 0 || !name.starts_with("node") || dash == std::string_view::npos) return "";
  return std::string(name.substr(4, dash - 4));
}

bool FitsSocketAddress(const std::string& path) { return path.size() < sizeof(sockaddr_un{}.sun_path); }

std::vector<std::string> DoorSocketsIn(const std::string& dir, bool removeStale,
                                       std::vector<std::string>* unreadable, ReadEntry readEntry) {
  std::vector<std::string> sockets;
  for (const std::string& name : EntriesOf(dir, unreadable, readEntry)) {
    pid_t pid = PidOfSocket(name);
    if (pid <= 0) continue;
    std::string path = dir + "/" + name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    if (ProcessEnded(pid)) {
      if (removeStale) ::unlink(path.c_str());
      continue;
    }
    sockets.push_back(path);
  }
  std::sort(sockets.begin(), sockets.end());
  return sockets;
}

std::vector<WatchDirectory> EveryUsersWatchDirectories(std::vector<std::string>* unreadable) {
  std::vector<WatchDirectory> places;
  for (uid_t uid : NumberedEntries("/tmp", kTmpPrefix.substr(5), unreadable)) {
    std::string path = std::string(kTmpPrefix) + std::to_string(uid);
    if (IsPrivateDirectoryOf(path, uid)) places.push_back({path, uid});
  }
  for (uid_t uid : NumberedEntries(std::string(kRunUser), "", unreadable)) {
    std::string path = std::string(kRunUser) + std::to_string(uid) + "/zarvo";
    if (IsPrivateDirectoryOf(path, uid)) places.push_back({path, uid});
  }
  ::setpwent();
  while (const passwd* user = ::getpwent()) {
    if (!user->pw_dir || user->pw_dir[0] != '/') continue;
    std::string path = HomePlace(user->pw_dir);
    if (IsPrivateDirectoryOf(path, user->pw_uid) &&
        std::none_of(places.begin(), places.end(), [&](const WatchDirectory& p) { return p.path == path; }))
      places.push_back({path, user->pw_uid});
  }
  ::endpwent();
  return places;
}

std::string UserName(uid_t uid) {
  passwd* entry = ::getpwuid(uid);
  return entry && entry->pw_name ? entry->pw_name : std::to_string(uid);
}

std::string WhoMayWatch(uid_t doorUser) {
  if (doorUser == 0) return "only root may watch it";
  return "only " + UserName(doorUser) + " (the door's user) or root may watch it";
}

}  // namespace zarvo
