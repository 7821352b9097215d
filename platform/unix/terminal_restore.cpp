#include "platform/unix/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

struct Slot {
  volatile sig_atomic_t used = 0;
  int fd = -1;
  bool hasMode = false;
  termios mode{};
  int fileFlags = 0;
  char leave[256] = {};
  std::size_t leaveLength = 0;
  AfterRestore afterRestore = nullptr;
};

constexpr int kSlots = 4;
Slot slots[kSlots];

void Restore(Slot& slot) {
  if (!slot.used) return;
  int saved = errno;
  // What is written must go out whole even when the flags were non-blocking.
  ::fcntl(slot.fd, F_SETFL, slot.fileFlags & ~O_NONBLOCK);
  WriteWhole(slot.fd, slot.leave, slot.leaveLength);
  if (slot.hasMode) ::tcsetattr(slot.fd, TCSADRAIN, &slot.mode);
  if (slot.afterRestore) slot.afterRestore(slot.fd);
  ::fcntl(slot.fd, F_SETFL, slot.fileFlags);
  slot.used = 0;
  errno = saved;
}

// A crash or a fatal signal restores the terminal first, then ends the
// program the way the signal would have.
void RestoreAndReraise(int signalNumber) {
  RestoreAllDescriptors();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

void InstallExitRestorers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RestoreAllDescriptors);
  struct sigaction action {};
  action.sa_handler = RestoreAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGXCPU}) {
    struct sigaction previous {};
    ::sigaction(signalNumber, &action, &previous);
    // A signal someone chose to ignore stays ignored.
    if (previous.sa_handler == SIG_IGN) ::sigaction(signalNumber, &previous, nullptr);
  }
}

}  // namespace

bool RememberDescriptor(int fd, const termios* mode, int fileFlags, std::string_view leaveBytes,
                        AfterRestore afterRestore) {
  InstallExitRestorers();
  for (Slot& slot : slots) {
    if (slot.used) continue;
    slot.fd = fd;
    slot.hasMode = mode != nullptr;
    if (mode) slot.mode = *mode;
    slot.fileFlags = fileFlags;
    slot.leaveLength = std::min(leaveBytes.size(), sizeof slot.leave);
    // copy_n, unlike memcpy, takes the null data of an empty view.
    std::copy_n(leaveBytes.begin(), slot.leaveLength, slot.leave);
    slot.afterRestore = afterRestore;
    slot.used = 1;
    return true;
  }
  return false;
}

void RestoreDescriptor(int fd) {
  for (Slot& slot : slots)
    if (slot.used && slot.fd == fd) Restore(slot);
}

void ForgetDescriptor(int fd) {
  for (Slot& slot : slots)
    if (slot.used && slot.fd == fd) slot.used = 0;
}

void RestoreAllDescriptors() {
  for (Slot& slot : slots) Restore(slot);
}

}  // namespace zarvo
