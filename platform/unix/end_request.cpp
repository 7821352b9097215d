#include "platform/unix/end_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/unix/real_console.h"
#include "platform/unix/terminal_restore.h"

namespace zarvo {

namespace {

volatile sig_atomic_t requestedSignal = 0;
volatile sig_atomic_t hangUp = 0;
int wakePipe[2] = {-1, -1};
// Whole seconds from the first end request to the timer's end; 0 for none.
volatile sig_atomic_t graceAlarmSeconds = 0;

void Wake() {
  if (wakePipe[1] < 0) return;
  int saved = errno;
  char byte = 1;
  // A full pipe already wakes every wait; the byte is not needed then.
  [[maybe_unused]] ssize_t n = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

void OnEndSignal(int signalNumber) {
  if (signalNumber == SIGHUP) hangUp = 1;
  if (!requestedSignal) {
    requestedSignal = signalNumber;
    if (graceAlarmSeconds > 0) ::alarm(static_cast<unsigned>(graceAlarmSeconds));
  }
  Wake();
}

// The grace is over and the program is still here: stuck somewhere that
// never looks at the request (an open, a lock, a write).
void OnGraceOver(int) { EndByRequestedSignal(); }

}  // namespace

void WatchEndSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGHUP, SIGTERM, SIGINT}) ::sigaction(signalNumber, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

void LimitEndGrace(double seconds) {
  struct sigaction action {};
  action.sa_handler = OnGraceOver;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  graceAlarmSeconds = static_cast<sig_atomic_t>(std::max(1.0, std::ceil(seconds)));
}

bool EndRequested() { return requestedSignal != 0; }

bool HangUpSignalled() { return hangUp != 0; }

void NoteHangUp() { OnEndSignal(SIGHUP); }

int EndWakeDescriptor() { return wakePipe[0]; }

bool DrainEndWake() {
  if (wakePipe[0] < 0) return false;
  bool any = false;
  char bytes[64];
  while (::read(wakePipe[0], bytes, sizeof bytes) > 0) any = true;
  return any;
}

void EndByRequestedSignal() {
  RestoreAllDescriptors();
  int signalNumber = requestedSignal ? static_cast<int>(requestedSignal) : SIGHUP;
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
  ::_exit(128 + signalNumber);
}

}  // namespace zarvo
