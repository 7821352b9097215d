#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/run_error.h"

namespace zarvo {

DirectoryLock::DirectoryLock(const std::string& directory)
    : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) throw RunError(error_code::kDeviceIoError, directory + ": cannot open to lock");
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    throw RunError(error_code::kDeviceIoError, directory + ": cannot lock");
  }
}

DirectoryLock::~DirectoryLock() { ::close(fd_); }

}  // namespace zarvo
