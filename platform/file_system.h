#pragma once
// The system's files under their Linux paths: what the DOS file names are
// resolved against and the few whole-file operations the door needs. The
// real one is SystemFileSystem() (platform/unix/real_files.h). Failures throw
// RunError with the DOS error number and a short reason; the DOS name layer
// puts the name in front.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zarvo {

// The bytes of one open file, read in order.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Up to `size` bytes into `into`; 0 at the end of the file.
  virtual std::size_t read(char* into, std::size_t size) = 0;
};

// Held until destroyed; it goes with its holder, a killed one included.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// How a program waits for a lock that another process of its own user
// holds: it sleeps until `ready` is readable or its other events wake it,
// and returns once `had()` is true; it gives up by throwing (RunError 24
// after ten seconds). The door watches its caller's line meanwhile. An empty
// one sleeps on `ready` alone.
using LockWait = std::function<void(int ready, const std::function<bool()>& had)>;

// The file that the locks of a directory are taken on: 0600, its
// directory's owner's, so that no other user can open it to hold a lock.
inline constexpr const char* kLockFileName = "ZARVO.LCK";
// The longest a lock is waited for.
inline constexpr double kLockWaitSeconds = 10;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // An entry of exactly this name exists (a link counts, even a broken one).
  virtual bool exists(const std::string& path) const = 0;
  virtual bool isDirectory(const std::string& path) const = 0;
  // The names in a directory in the order the system lists them, without
  // "." and ".."; nothing when it cannot be opened. One that cannot be read
  // to its end is an error, never a shorter listing.
  virtual std::optional<std::vector<std::string>> list(const std::string& directory) const = 0;

  // A file opened for reading; a directory is refused (75).
  virtual std::unique_ptr<FileReader> openForReading(const std::string& path) const = 0;
  // The same, but nothing when there is no entry of that name (or a part of
  // the path is no directory) rather than an error; a link that leads
  // nowhere is an entry (53).
  virtual std::unique_ptr<FileReader> openIfThere(const std::string& path) const = 0;
  // Puts `bytes` in place of the file at `path` (the entry `name` of
  // `directory`) so that it is never seen short: written beside it and
  // renamed over it, keeping its permissions.
  // `permissions`, when given, are the file's from then on (a file that
  // holds a key: its owner's alone) in place of those it had.
  virtual void replace(const std::string& directory, const std::string& name, const std::string& path,
                       const std::string& bytes, std::optional<unsigned> permissions) const = 0;
  // Puts `bytes` at `path` (the entry `name` of `directory`) as a new file
  // with `permissions` (0644 for data, 0755 for a script), never seen short;
  // false, changing nothing, when an entry of that name is there already.
  virtual bool create(const std::string& directory, const std::string& name, const std::string& path,
                      const std::string& bytes, unsigned permissions) const = 0;
  // Makes the directory and whatever of its parents is missing.
  virtual void makeDirectories(const std::string& path) const = 0;
  // Adds `bytes` at the end as one write; creates the file. Programs that
  // append to it at once hold the lock of its directory (lockDirectory), or
  // of the one directory they all lock for their appends.
  virtual void append(const std::string& path, const std::string& bytes) const = 0;
  // The exclusive lock of a directory, taken on its lock file (kLockFileName,
  // made when missing): for a decision that reads a file there and replaces
  // it, which a lock on the file would not cover (the renamed file is a new
  // one), and for appends. While another process holds it, `wait` waits.
  virtual std::unique_ptr<FileLock> lockDirectory(const std::string& directory,
                                                  const LockWait& wait = {}) const = 0;
};

}  // namespace zarvo
