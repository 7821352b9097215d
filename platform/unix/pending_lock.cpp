#include "platform/unix/pending_lock.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace zarvo {

// What the program and the helper share; the last of the two to let go
// frees it.
struct PendingLock::Shared {
  std::mutex mutex;
  UniqueFd file;
  UniqueFd ready{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
  bool over = false;       // the helper's flock returned
  bool givenUp = false;    // the program no longer wants the lock
  int error = 0;           // flock's errno when it failed
};

void PendingLock::Await(std::shared_ptr<Shared> shared, int file) {
  int error = 0;
  while (::flock(file, LOCK_EX) != 0) {
    if (errno != EINTR) {
      error = errno;
      break;
    }
  }
  std::lock_guard<std::mutex> guard(shared->mutex);
  shared->over = true;
  shared->error = error;
  // Nobody wants it any more: closing the file lets the lock go.
  if (shared->givenUp) shared->file.reset();
  const std::uint64_t one = 1;
  if (::write(shared->ready.get(), &one, sizeof one) < 0) errno = 0;
}

PendingLock::PendingLock(UniqueFd file) : shared_(std::make_shared<Shared>()) {
  if (!shared_->ready) throw std::system_error(errno, std::generic_category(), "eventfd");
  const int fd = file.get();
  shared_->file = std::move(file);
  // The helper takes no signal: the program's own thread must see each one
  // (an end request, a resized terminal) to wake from its wait.
  sigset_t all, before;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    std::thread(Await, shared_, fd).detach();
  } catch (...) {
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

PendingLock::~PendingLock() {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  if (shared_->over) {
    shared_->file.reset();
  } else {
    // The helper is still in flock, on this descriptor: it closes it.
    shared_->givenUp = true;
  }
}

int PendingLock::readyDescriptor() const { return shared_->ready.get(); }

bool PendingLock::had() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return shared_->over;
}

UniqueFd PendingLock::take() {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  if (shared_->error != 0) {
    errno = shared_->error;
    return UniqueFd{};
  }
  return std::move(shared_->file);
}

}  // namespace zarvo
