/*
 * Does the file work between the league and the mailer: lists and reads arriving files, writes
 * whole files under a temporary name and renames them into place, takes busy files as locks, and
 * appends lines to flow files. System errors mostly end in a RunError through Fail, while a file
 * that is not there is often an ordinary answer. FlowFileLists and AppendFlowLine take no lock
 * themselves, so a caller that adds a line only if it is missing must hold the BusyLock across
 * both calls.
 */
#include "league/mail_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "league/message.h"
#include "platform/run_error.h"
#include "platform/unix/door_user.h"
#include "platform/unix/unique_fd.h"
#include "platform/unix/write_whole.h"

namespace zarvo::league {

namespace {

// Sorts the system's error into the program's codes; errors not named here, such as ENOTDIR, count
// as device errors. The system's own text is kept in the message.
[[noreturn]] void Fail(const std::string& what, int err) {
  int code = err == ENOENT ? error_code::kFileNotFound
             : err == EACCES || err == EPERM ? error_code::kPermissionDenied
             : err == ENOSPC || err == EDQUOT ? error_code::kDiskFull
                                              : error_code::kDeviceIoError;
  throw RunError(code, what + ": " + std::strerror(err));
}

void Sleep(double seconds) {
  struct timespec span;
  span.tv_sec = static_cast<time_t>(seconds);
  span.tv_nsec = static_cast<long>((seconds - static_cast<double>(span.tv_sec)) * 1e9);
  // When a signal interrupts the sleep, nanosleep stores the time left in `span`, so calling again
  // finishes the wait without starting it over.
  while (::nanosleep(&span, &span) != 0 && errno == EINTR) {
  }
}

// The pid written in a busy file of ours, or 0.
long PidInBusyFile(const std::string& path) {
  auto text = ReadSmallFile(path, 64);
  // The mark is eight characters long, so the number starts at offset 8: "zarvo30 4711" gives
  // 4711. A busy file without our mark gives 0, and so does one just created whose mark is not
  // written yet; Take waits for both.
  if (!text || text->compare(0, 8, "zarvo30 ") != 0) return 0;
  return std::strtol(text->c_str() + 8, nullptr, 10);
}

}  // namespace

std::vector<InboundFile> ListMessageFiles(const std::string& directory) {
  std::vector<InboundFile> files;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return files;
  for (;;) {
    // readdir returns null at the end and on failure alike; errno, cleared before each call, tells
    // which. The stat below may set it as well, so it has to be cleared every time round.
    errno = 0;
    struct dirent* entry = ::readdir(dir);
    if (!entry) break;
    std::string name = entry->d_name;
    if (!LooksLikeMessageName(name)) continue;
    struct stat st;
    // Links are not followed and count as something other than a regular file, so they are left
    // out.
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    files.push_back({name, static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec});
  }
  // Saved before closedir, which may change errno.
  const int err = errno;
  ::closedir(dir);
  if (err != 0) Fail("cannot list " + directory, err);
  // Ordered by change time in nanoseconds, with the name deciding ties so that the order is the
  // same on each run.
  std::sort(files.begin(), files.end(), [](const InboundFile& a, const InboundFile& b) {
    return a.arrivedNs != b.arrivedNs ? a.arrivedNs < b.arrivedNs : a.name < b.name;
  });
  return files;
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit, AtLink atLink) {
  // O_NONBLOCK keeps the open from hanging on a named pipe; the regular-file test below then turns
  // the pipe away.
  UniqueFd file{::open(path.c_str(), O_RDONLY | (atLink == AtLink::kFollow ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_CLOEXEC)};
  if (!file) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot open " + path, errno);
  }
  struct stat st;
  // Something that is not a regular file is answered like a missing one.
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  // Reading stops at `limit`, so a longer file comes back cut; a result of exactly `limit` bytes
  // may not be the whole file.
  while (bytes.size() < limit) {
    ssize_t n = ::read(file.get(), buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("cannot read " + path, errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string ReadTail(const std::string& path, std::size_t size) {
  UniqueFd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat st;
  if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  const auto length = static_cast<std::size_t>(st.st_size);
  // A file shorter than `size` is returned whole: asked for 100 bytes of a 40-byte file, it reads
  // 40 from offset 0.
  std::string tail(std::min(size, length), '\0');
  const ssize_t n = ::pread(file.get(), tail.data(), tail.size(), static_cast<off_t>(length - tail.size()));
  return n == static_cast<ssize_t>(tail.size()) ? tail : "";
}

void MoveAside(const std::string& path, const std::string& aside, const std::string& name) {
  MakeDirectory(aside, 0700);
  std::string target = aside + "/" + name;
  // A name already in use gets a number, so earlier files set aside are kept: "a", then "a.1",
  // then "a.2".
  for (int n = 1; ::access(target.c_str(), F_OK) == 0; ++n) target = aside + "/" + name + "." + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) == 0) return;
  // rename cannot cross file systems. The copy is then complete under its target name before the
  // source is removed, so stopping in between leaves two files rather than none.
  if (errno != EXDEV) Fail("cannot move " + path, errno);
  auto bytes = ReadSmallFile(path, kMaxMessageBytes * 4);
  std::size_t slash = target.rfind('/');
  WriteWholeFile(aside, target.substr(slash + 1), bytes.value_or(""), 0600);
  RemoveFile(path);
}

void RemoveFile(const std::string& path) {
  // A file already gone counts as removed, so a repeated removal does no harm.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("cannot remove " + path, errno);
}

std::optional<unsigned> GroupId(const std::string& group) {
  if (group.empty()) return std::nullopt;
  struct group entry;
  struct group* found = nullptr;
  std::vector<char> buffer(16384);
  // getgrnam_r returns 0 for an unknown group as well and leaves `found` null, hence both tests.
  if (::getgrnam_r(group.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    throw RunError(error_code::kBadFileName, "no group named " + group);
  return static_cast<unsigned>(found->gr_gid);
}

void MakeDirectory(const std::string& path, unsigned mode, std::optional<unsigned> group) {
  // Makes each parent in turn, then the directory itself: "/a/b" makes "/a" with 0755 and "/a/b"
  // with `mode`. The search starts at 1 to skip the root's slash, and a part that exists is
  // accepted.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), slash == std::string::npos ? mode : 0755) != 0 && errno != EEXIST)
      Fail("cannot make " + part, errno);
    if (slash == std::string::npos) break;
  }
  struct stat st;
  // EEXIST says nothing about what exists, so the last part is checked here; lstat means a link to
  // a directory is refused.
  if (::lstat(path.c_str(), &st) != 0) Fail("cannot make " + path, errno);
  if (!S_ISDIR(st.st_mode)) Fail(path + " is not a directory", ENOTDIR);
  // Only a directory of our own is given our mode; the mailer's are left as they are.
  if (st.st_uid != DoorUser()) return;
  if (group && st.st_gid != *group && ::chown(path.c_str(), static_cast<uid_t>(-1), *group) != 0)
    Fail("cannot give " + path + " its group", errno);
  // mkdir's mode is reduced by the umask, so the exact bits are set here when they differ.
  if ((st.st_mode & 07777) != mode && ::chmod(path.c_str(), mode) != 0) Fail("cannot set the mode of " + path, errno);
}

void WriteWholeFile(const std::string& directory, const std::string& name, const std::string& bytes,
                    unsigned mode, std::optional<unsigned> group) {
  // The pid keeps two running processes off the same temporary name. A leftover under this name is
  // removed first, because O_EXCL would refuse it.
  const std::string temp = directory + "/." + name + "." + std::to_string(::getpid());
  ::unlink(temp.c_str());
  UniqueFd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (!file) Fail("cannot write " + temp, errno);
  // The data is synced before the rename, so that the final name does not appear ahead of its
  // contents after a crash. fchmod sets the mode regardless of the umask.
  bool ok = WriteWhole(file.get(), bytes.data(), bytes.size()) && ::fchmod(file.get(), mode) == 0 &&
            (!group || ::fchown(file.get(), static_cast<uid_t>(-1), *group) == 0) && ::fdatasync(file.get()) == 0;
  int err = errno;
  // close can report a late write error, so its result counts. release() gives up the descriptor
  // first, or UniqueFd would close it a second time.
  if (ok && ::close(file.release()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), (directory + "/" + name).c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Fail("cannot write " + directory + "/" + name, err);
  }
}

std::string AbsolutePath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) Fail("cannot find " + path, errno);
  return resolved;
}

// Creating the file with O_EXCL is the lock: only one process can succeed. With waitSeconds 0 a
// file held by a live process gives nullopt after the first try.
std::optional<BusyLock> BusyLock::Take(const std::string& busyFile, double waitSeconds) {
  constexpr double kRetry = 0.1;
  for (double waited = 0;; waited += kRetry) {
    UniqueFd file{::open(busyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (file) {
      const std::string mark = "zarvo30 " + std::to_string(::getpid()) + "\n";
      WriteWhole(file.get(), mark.data(), mark.size());
      return BusyLock(busyFile);
    }
    if (errno != EEXIST) Fail("cannot make " + busyFile, errno);
    const long pid = PidInBusyFile(busyFile);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves that it
    // is gone; EPERM means that it runs under another user, so its file stays.
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlink(busyFile.c_str());
      continue;
    }
    if (waited >= waitSeconds) return std::nullopt;
    Sleep(kRetry);
  }
}

// The moved-from path is cleared explicitly, because its destructor would otherwise remove the
// busy file while the new owner still relies on it.
BusyLock::BusyLock(BusyLock&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

BusyLock::~BusyLock() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool FlowFileLists(const std::string& flowFile, const std::string& line) {
  auto text = ReadSmallFile(flowFile, 16 * 1024 * 1024);
  if (!text) return false;
  std::size_t at = 0;
  while (at < text->size()) {
    std::size_t end = text->find('\n', at);
    std::string entry = text->substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    // The whole line must match, so a path that is merely the start of another does not count as
    // listed.
    if (entry == line) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

void AppendFlowLine(const std::string& flowFile, const std::string& line, std::optional<unsigned> group) {
  // Opened for reading too, because the last byte is looked at below; O_APPEND puts the write at
  // the end whatever the position.
  UniqueFd file{::open(flowFile.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0660)};
  if (!file) Fail("cannot open " + flowFile, errno);
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) Fail(flowFile + " is not a file", EINVAL);
  if (group && st.st_uid == DoorUser() && st.st_gid != *group) {
    if (::fchown(file.get(), static_cast<uid_t>(-1), *group) != 0) Fail("cannot give " + flowFile + " its group", errno);
  }
  std::string bytes = line + "\n";
  char last = '\n';
  // If the last line lacks its newline, one goes in front, or the two entries would run together.
  // An empty file keeps `last` at a newline and gets none.
  if (st.st_size > 0 && ::pread(file.get(), &last, 1, st.st_size - 1) == 1 && last != '\n') bytes = "\n" + bytes;
  if (!WriteWhole(file.get(), bytes.data(), bytes.size())) Fail("cannot write " + flowFile, errno);
}

}  // namespace zarvo::league
