#pragma once
// An exclusive lock on a directory, taken by every process that decides on a
// file there: it holds across reading the file and replacing it by a rename,
// which a lock on the file itself would not (the renamed file is a new one).
// Processes that take it wait for each other; it goes with its holder, a
// killed one included.
#include <string>

namespace zarvo {

class DirectoryLock {
 public:
  // Waits for the lock. Throws RunError when the directory cannot be opened
  // or locked.
  explicit DirectoryLock(const std::string& directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

}  // namespace zarvo
