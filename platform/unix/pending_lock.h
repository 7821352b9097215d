#pragma once
// An exclusive flock that another process holds, waited for in a helper
// thread: the program's own wait sleeps on readyDescriptor() beside its
// other events and may give up at any moment, which a blocking flock in the
// program's thread could not.
#include <memory>

#include "platform/unix/unique_fd.h"

namespace zarvo {

class PendingLock {
 public:
  // Starts waiting for the lock of `file`; false from had() until it comes.
  explicit PendingLock(UniqueFd file);
  // Gives the wait up unless the lock was taken: the helper lets go of the
  // lock as soon as it gets it.
  ~PendingLock();
  PendingLock(const PendingLock&) = delete;
  PendingLock& operator=(const PendingLock&) = delete;

  // Readable once the wait is over (the lock had, or refused).
  int readyDescriptor() const;
  bool had() const;
  // The locked file; errno and an empty descriptor when the system refused
  // the lock. Only once had() is true.
  UniqueFd take();

 private:
  struct Shared;
  // The helper thread's work: the blocking flock of `file`.
  static void Await(std::shared_ptr<Shared> shared, int file);
  std::shared_ptr<Shared> shared_;
};

}  // namespace zarvo
