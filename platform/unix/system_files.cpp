// The real file system: POSIX calls, errno turned into DOS error numbers.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_system.h"
#include "platform/run_error.h"
#include "platform/unix/directory_listing.h"
#include "platform/unix/door_user.h"
#include "platform/unix/pending_lock.h"
#include "platform/unix/poll_wait.h"
#include "platform/unix/real_files.h"
#include "platform/unix/unique_fd.h"
#include "platform/unix/watch_places.h"
#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

int ErrnoCode(int err) {
  switch (err) {
    case ENOENT: return error_code::kFileNotFound;
    case ENOTDIR: return error_code::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return error_code::kPermissionDenied;
    case ENOSPC:
    case EDQUOT: return error_code::kDiskFull;
    case ENAMETOOLONG: return error_code::kBadFileName;
    case EISDIR: return error_code::kPathFileAccess;
    default: return error_code::kDeviceIoError;
  }
}

[[noreturn]] void Fail(int code, const char* reason) { throw RunError(code, reason); }

bool WriteAll(int fd, const std::string& data) { return WriteWhole(fd, data.data(), data.size()); }

bool IsDirectoryPath(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class DescriptorReader : public FileReader {
 public:
  explicit DescriptorReader(UniqueFd file) : file_(std::move(file)) {}
  std::size_t read(char* into, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(file_.get(), into, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) Fail(error_code::kDeviceIoError, "read failed");
    }
  }

 private:
  UniqueFd file_;
};

// Only regular files are the door's files: a FIFO or a device in their
// place would block an open or a read for good, so none is ever opened
// (75). For writing the name is looked at first, because opening a FIFO
// for writing without blocking fails when no one reads it; the open never
// blocks, and what it opened is looked at again (into `opened`).
constexpr const char* kPlantedLink = "a link that another user may have planted";

// What a look at the end of a path found: nothing when there is no entry.
using Entry = std::optional<struct stat>;

// Why an open that may find nothing found nothing.
enum class Stopped { kNot, kNoEntry, kLink };

// `entry`, when given, is what a look at `path` just found (no link): it
// is not looked at again. `stopped`, when given, says instead of failing
// that there is no such entry, or a link in the way of an open that
// follows none.
UniqueFd OpenRegular(const std::string& path, int flags, const char* failure, struct stat* opened = nullptr,
                     const Entry* entry = nullptr, Stopped* stopped = nullptr) {
  struct stat st;
  if ((flags & O_ACCMODE) != O_RDONLY) {
    const bool there = entry ? entry->has_value() : ::stat(path.c_str(), &st) == 0;
    if (there && !S_ISREG(entry ? (*entry)->st_mode : st.st_mode)) Fail(error_code::kPathFileAccess, "not a regular file");
  }
  // A terminal in a file's place is refused below, and never becomes the
  // program's controlling terminal on the way.
  UniqueFd file{::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644)};
  if (!file && stopped && (errno == ENOENT || errno == ENOTDIR || (errno == ELOOP && (flags & O_NOFOLLOW)))) {
    *stopped = errno == ELOOP ? Stopped::kLink : Stopped::kNoEntry;
    return file;
  }
  // ELOOP: a link came in the way of an open that follows none.
  if (!file && errno == ELOOP && (flags & O_NOFOLLOW)) Fail(error_code::kPermissionDenied, kPlantedLink);
  if (!file) Fail(ErrnoCode(errno), failure);
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
    Fail(error_code::kPathFileAccess, "not a regular file");
  if (opened) *opened = st;
  return file;
}

// The directory that holds `path`.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A link in the place of a file the door writes is the sysop's only when it
// is the door user's or root's and lies in a directory nobody else may
// write; any other may have been planted to turn the write elsewhere, and
// is refused. True when `path` is a link to follow.
// What the look found of `path` goes into `entry`.
bool FollowedLink(const std::string& path, Entry& entry) {
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0) {
    entry.reset();
    return false;
  }
  entry = link;
  if (!S_ISLNK(link.st_mode)) return false;
  const uid_t me = DoorUser();
  const std::string directory = DirectoryOf(path);
  struct stat where;
  const bool trusted = (link.st_uid == me || link.st_uid == 0) && ::stat(directory.c_str(), &where) == 0 &&
                       (where.st_uid == me || where.st_uid == 0) && (where.st_mode & 022) == 0;
  if (!trusted) Fail(error_code::kPermissionDenied, kPlantedLink);
  return true;
}

// Where the link at `path` points, as it says.
std::string LinkTarget(const std::string& path) {
  std::vector<char> target(PATH_MAX + 1);
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) Fail(ErrnoCode(errno), "cannot read the link");
  return std::string(target.data(), static_cast<std::size_t>(length));
}

// The file a write to `path` reaches: every link on the way is followed one
// step at a time and only when it may be (FollowedLink), so a planted link
// further along a chain of the sysop's is refused too. The end is no link;
// it is to be opened without following one, so none can be put there later.
// What was found at the end goes into `end`.
std::string ThroughTrustedLinks(std::string path, Entry& end) {
  constexpr int kMostLinks = 8;
  for (int followed = 0; FollowedLink(path, end); ++followed) {
    if (followed >= kMostLinks) Fail(ErrnoCode(ELOOP), "too many links");
    std::string target = LinkTarget(path);
    path = target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
  }
  return path;
}

// Writes the whole text over the file itself: for a directory where the
// door may change its files but create none (a temporary file cannot be
// made there), which would otherwise lose every update. Only a regular file
// of the door's own user, reached through no link, is written so.
void RewriteInPlace(const std::string& path, const std::string& bytes, std::optional<unsigned> permissions) {
  UniqueFd file = OpenRegular(path, O_WRONLY | O_NOFOLLOW, "cannot write");
  struct stat st;
  if (::fstat(file.get(), &st) != 0 || st.st_uid != DoorUser())
    Fail(error_code::kPermissionDenied, "cannot create a file beside it, and it is not the door user's own");
  if (permissions && ::fchmod(file.get(), static_cast<mode_t>(*permissions)) != 0) Fail(ErrnoCode(errno), "cannot write");
  if (::ftruncate(file.get(), 0) != 0 || !WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0)
    Fail(ErrnoCode(errno), "cannot write");
}

// Temporary files are named ".NAME.PID.XXXXXX": the process that made one
// can be told, and a replace of NAME removes those of processes that no
// longer run (killed between making one and renaming it), so none pile up.
std::string TemporaryPrefix(const std::string& name) { return "." + name + "."; }

void RemoveLeftovers(const std::string& directory, const std::string& name,
                     const std::vector<std::string>& entries) {
  const std::string prefix = TemporaryPrefix(name);
  constexpr std::size_t kUniqueLength = 6;  // mkstemp's XXXXXX
  for (const std::string& entry : entries) {
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = entry.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || rest.size() != dot + 1 + kUniqueLength ||
        rest.find_first_not_of("0123456789") != dot)
      continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      ::unlink((directory + "/" + entry).c_str());
  }
}

// A new, empty temporary file beside `name` in `directory`, its path in
// `tempPath`; an empty descriptor, errno set, when it cannot be made.
UniqueFd MakeTemporary(const std::string& directory, const std::string& name, std::string& tempPath) {
  std::string temp = directory + "/" + TemporaryPrefix(name) + std::to_string(::getpid()) + ".XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  int fd = ::mkstemp(pattern.data());
  int err = errno;
  tempPath = pattern.data();
  errno = err;
  return UniqueFd{fd};
}

// Writes the temporary file whole and closes it; on a failure it is removed.
void WriteTemporary(UniqueFd file, const std::string& tempPath, const std::string& bytes) {
  bool ok = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  int err = errno;
  if (ok && ::close(file.release()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tempPath.c_str());
    Fail(ErrnoCode(err), "cannot write");
  }
}

// A write killed half-way leaves a record torn off inside a line; the next
// record ends that line first, so it starts on a line of its own and the
// file only ever gains whole records after a torn one. Nothing is owed
// when the file is empty or ends with a line end.
std::string LineEndOwed(int file, off_t size) {
  char last = '\n';
  if (size == 0 || ::pread(file, &last, 1, size - 1) != 1) return "";
  if (last == '\n') return "";
  return last == '\r' ? "\n" : "\r\n";
}

// Held as long as the descriptor that was locked is open.
class DescriptorLock : public FileLock {
 public:
  explicit DescriptorLock(UniqueFd file) : file_(std::move(file)) {}

 private:
  UniqueFd file_;
};

// The lock file of a directory that takes no new file, in the door user's
// own ~/.cache/zarvo, named by the directory's device and inode: the same
// for every node of that user, and one that no other user can open.
UniqueFd PrivateLockFile(const std::string& directory) {
  struct stat where;
  const std::string place = OwnHomePlace();
  if (place.empty() || ::stat(directory.c_str(), &where) != 0 || !PreparePrivateDirectory(place)) return {};
  const std::string path = place + "/dir-" + std::to_string(where.st_dev) + "-" + std::to_string(where.st_ino) + ".lck";
  return UniqueFd{::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)};
}

// The lock file of `directory`, made when missing. It must be a regular
// file, no link, and only its directory's owner's or ours: a file another
// user can open is a lock that user can hold. Root makes it for the
// directory's owner (a RESET from root's cron job must not lock the door's
// own user out) and puts its mode back to 0600. A directory that cannot
// take a new file is locked through a file in the door user's private place
// (PrivateLockFile), or, for a user without one, through its own descriptor.
UniqueFd OpenLockFile(const std::string& directory) {
  const std::string path = directory + "/" + kLockFileName;
  UniqueFd file{::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)};
  if (!file) {
    const int err = errno;
    struct stat entry;
    const bool missing = ::lstat(path.c_str(), &entry) != 0;
    if (missing && (err == EACCES || err == EPERM || err == EROFS)) {
      if (UniqueFd privateFile = PrivateLockFile(directory)) return privateFile;
      UniqueFd dir{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
      if (!dir) Fail(ErrnoCode(errno), "cannot open the directory to lock it");
      return dir;
    }
    if (!missing && S_ISLNK(entry.st_mode)) Fail(error_code::kPermissionDenied, "the lock file is a link");
    if (!missing && S_ISREG(entry.st_mode) && (err == EACCES || err == EPERM))
      Fail(error_code::kPermissionDenied, "the lock file belongs to another user");
    Fail(ErrnoCode(err), "cannot open the lock file");
  }
  struct stat st;
  if (::fstat(file.get(), &st) != 0) Fail(ErrnoCode(errno), "cannot lock");
  if (!S_ISREG(st.st_mode)) Fail(error_code::kPathFileAccess, "the lock file is not a regular file");
  const uid_t me = DoorUser();
  // The directory's owner matters only to root and to a file not our own.
  struct stat where {};
  where.st_uid = me;
  if ((st.st_uid != me || me == 0) && ::stat(directory.c_str(), &where) != 0) Fail(ErrnoCode(errno), "cannot lock");
  if (st.st_uid != me && st.st_uid != where.st_uid)
    Fail(error_code::kPermissionDenied, "the lock file belongs to another user");
  if (me == 0 && st.st_uid != where.st_uid && ::fchown(file.get(), where.st_uid, where.st_gid) != 0)
    Fail(ErrnoCode(errno), "cannot give the lock file to its directory's owner");
  if ((st.st_mode & 077) != 0) {
    if (st.st_uid != me && me != 0) Fail(error_code::kPermissionDenied, "other users can open the lock file");
    if (::fchmod(file.get(), 0600) != 0) Fail(ErrnoCode(errno), "cannot make the lock file private");
  }
  return file;
}

// The exclusive flock of `file`, at once when it is free, else as `wait`
// waits for it; an empty descriptor, errno set, when the system refuses it.
UniqueFd LockExclusively(UniqueFd file, const LockWait& wait) {
  if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) return file;
  if (errno != EWOULDBLOCK) return UniqueFd{};
  PendingLock pending(std::move(file));
  const std::function<bool()> had = [&] { return pending.had(); };
  if (wait) {
    wait(pending.readyDescriptor(), had);
  } else if (!ReadableWithin(pending.readyDescriptor(), kLockWaitSeconds) || !had()) {
    Fail(error_code::kLockTimeout, "the lock was held elsewhere for too long");
  }
  UniqueFd locked = pending.take();
  if (!locked && errno == 0) errno = EINVAL;
  return locked;
}

class SystemFiles : public FileSystem {
 public:
  explicit SystemFiles(ReadEntry readEntry) : readEntry_(readEntry) {}

  bool exists(const std::string& path) const override {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
  }

  bool isDirectory(const std::string& path) const override { return IsDirectoryPath(path); }

  std::optional<std::vector<std::string>> list(const std::string& directory) const override {
    DirectoryListing listing = ListDirectory(directory, readEntry_);
    if (!listing.opened) return std::nullopt;
    // A lookup in a listing cut short would take a file that is there for
    // missing.
    if (listing.error != 0) Fail(ErrnoCode(listing.error), "cannot read the directory");
    return std::move(listing.names);
  }

  std::unique_ptr<FileReader> openForReading(const std::string& path) const override {
    return std::make_unique<DescriptorReader>(OpenRegular(path, O_RDONLY, "cannot open"));
  }

  // Opened without following a link first, so that no entry is told from a
  // link that leads nowhere: that is an entry, and the name as spelled wins.
  // A link is then followed, as every read follows one.
  std::unique_ptr<FileReader> openIfThere(const std::string& path) const override {
    Stopped stopped = Stopped::kNot;
    UniqueFd file = OpenRegular(path, O_RDONLY | O_NOFOLLOW, "cannot open", nullptr, nullptr, &stopped);
    if (stopped == Stopped::kNoEntry) return nullptr;
    if (stopped == Stopped::kLink) return openForReading(path);
    return std::make_unique<DescriptorReader>(std::move(file));
  }

  // The file at `path` replaced; the sysop's links on the way are followed,
  // so that they keep pointing at the file replaced.
  void replace(const std::string& given, const std::string& givenName, const std::string& givenPath,
               const std::string& bytes, std::optional<unsigned> permissions) const override {
    Entry old;
    const std::string path = ThroughTrustedLinks(givenPath, old);
    const bool followed = path != givenPath;
    const std::string directory = followed ? DirectoryOf(path) : given;
    const std::string name = followed ? path.substr(path.rfind('/') + 1) : givenName;
    if (old && !S_ISREG(old->st_mode)) Fail(error_code::kPathFileAccess, "not a regular file");
    std::string tempPath;
    UniqueFd file = MakeTemporary(directory, name, tempPath);
    if (!file) {
      int createErr = errno;
      if (old && (createErr == EACCES || createErr == EPERM)) return RewriteInPlace(path, bytes, permissions);
      Fail(ErrnoCode(createErr), "cannot create");
    }
    // A replaced file keeps its permissions (unless it is to have its own),
    // owner and group as far as we may set them; a failure here is harmless.
    const unsigned mode = permissions ? *permissions : old ? (old->st_mode & 07777) : 0644;
    if (::fchmod(file.get(), static_cast<mode_t>(mode)) != 0) errno = 0;
    if (old && ::fchown(file.get(), old->st_uid, old->st_gid) != 0) errno = 0;
    WriteTemporary(std::move(file), tempPath, bytes);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
      int err = errno;
      ::unlink(tempPath.c_str());
      Fail(ErrnoCode(err), "cannot write");
    }
    // Only tidying: the file is replaced whatever of the directory can be read.
    RemoveLeftovers(directory, name, ListDirectory(directory, readEntry_).names);
  }

  bool create(const std::string& directory, const std::string& name, const std::string& path,
              const std::string& bytes, unsigned permissions) const override {
    std::string tempPath;
    UniqueFd file = MakeTemporary(directory, name, tempPath);
    if (!file) Fail(ErrnoCode(errno), "cannot create");
    if (::fchmod(file.get(), static_cast<mode_t>(permissions)) != 0) errno = 0;
    WriteTemporary(std::move(file), tempPath, bytes);
    // A link never replaces an entry that is there: the file appears whole
    // or not at all.
    int err = ::link(tempPath.c_str(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(tempPath.c_str());
    if (err == EEXIST) return false;
    if (err != 0) Fail(ErrnoCode(err), "cannot create");
    return true;
  }

  void makeDirectories(const std::string& path) const override {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Fail(ErrnoCode(error.value()), "cannot make the directory");
  }

  void append(const std::string& path, const std::string& bytes) const override {
    struct stat opened;
    Entry end;
    const std::string target = ThroughTrustedLinks(path, end);
    UniqueFd file = OpenRegular(target, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW, "cannot open for appending", &opened, &end);
    // Under the lock nobody else appends: the size is still the file's.
    if (!WriteAll(file.get(), LineEndOwed(file.get(), opened.st_size) + bytes)) Fail(ErrnoCode(errno), "cannot write");
  }

  std::unique_ptr<FileLock> lockDirectory(const std::string& directory, const LockWait& wait) const override {
    UniqueFd locked = LockExclusively(OpenLockFile(directory), wait);
    if (locked) return std::make_unique<DescriptorLock>(std::move(locked));
    // A file system that cannot lock (NFS turns flock into a lock that needs
    // a file open for writing, which a directory is not): the decision goes
    // on unguarded, as on a single node, rather than failing.
    if (errno == EBADF || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL)
      return std::make_unique<FileLock>();
    Fail(ErrnoCode(errno), "cannot lock");
  }

 private:
  ReadEntry readEntry_;
};

}  // namespace

const FileSystem& SystemFileSystem() {
  static const SystemFiles files(::readdir);
  return files;
}

std::unique_ptr<FileSystem> SystemFileSystemReadingWith(ReadEntry readEntry) {
  return std::make_unique<SystemFiles>(readEntry);
}

}  // namespace zarvo
