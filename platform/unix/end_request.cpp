#include "platform/unix/end_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "platform/unix/real_console.h"
#include "platform/unix/terminal_restore.h"

namespace zarvo {

namespace {

volatile sig_atomic_t requestedSignal = 0;
volatile sig_atomic_t hangUp = 0;
int wakePipe[2] = {-1, -1};
// Whole seconds from the first end request to the timer's end; 0 for none.
volatile sig_atomic_t graceAlarmSeconds = 0;
// When the first end request came, on the monotonic clock; set before
// requestedSignal, so that a handler that sees the request sees the time.
timespec requestedAt{};
// The sysop's shell runs: the terminal's interrupt key is the shell's.
volatile sig_atomic_t interruptKeyToShell = 0;

// Signals that would stop or kill the door without its record or with its
// terminal left raw, and that nothing of ours sends: the door goes on. A
// stopped door could not answer a hang-up. They are blocked, which the
// kernel treats as ignoring them (a write to a gone reader fails with EPIPE,
// a background terminal read with EIO), all in one call; each stays pending
// until the door ends, and the programs it starts get them unblocked.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGTSTP, SIGTTIN, SIGTTOU};

sigset_t IgnoredSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : kIgnoredSignals) sigaddset(&set, signalNumber);
  return set;
}
// A timer may be a little late, never early; a SIGALRM this much before the
// grace is over still counts as the door's own.
constexpr double kTimerSlackSeconds = 0.1;

double SecondsSinceRequest() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - requestedAt.tv_sec) +
         static_cast<double>(now.tv_nsec - requestedAt.tv_nsec) / 1e9;
}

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
    ::clock_gettime(CLOCK_MONOTONIC, &requestedAt);
    requestedSignal = signalNumber;
    if (graceAlarmSeconds > 0) ::alarm(static_cast<unsigned>(graceAlarmSeconds));
  }
  Wake();
}

void OnEndSignalSent(int signalNumber, siginfo_t* info, void*) {
  // Ctrl+C typed in the sysop's shell comes from the kernel and is meant for
  // what runs there; a SIGINT that a process sends (the BBS) ends the call.
  if (signalNumber == SIGINT && interruptKeyToShell && info->si_code == SI_KERNEL) return;
  OnEndSignal(signalNumber);
}

// The grace is over and the program is still here: stuck somewhere that
// never looks at the request (an open, a lock, a write). A SIGALRM that is
// not that timer's (sent by someone else, or before any request) ends
// nothing; it only interrupts the call it arrives in, which retries.
void OnGraceOver(int) {
  if (!requestedSignal || SecondsSinceRequest() < graceAlarmSeconds - kTimerSlackSeconds) return;
  EndByRequestedSignal();
}

}  // namespace

void WatchEndSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction action {};
  action.sa_sigaction = OnEndSignalSent;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  for (int signalNumber : {SIGHUP, SIGTERM, SIGINT}) ::sigaction(signalNumber, &action, nullptr);
  const sigset_t ignored = IgnoredSignals();
  ::sigprocmask(SIG_BLOCK, &ignored, nullptr);
}

void LeaveInterruptKeyToShell(bool leave) { interruptKeyToShell = leave ? 1 : 0; }

void ResetSignalsInChild() {
  // The BBS may have started the door with some of them ignored.
  for (int signalNumber : kIgnoredSignals) ::signal(signalNumber, SIG_DFL);
  for (int signalNumber : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGALRM}) ::signal(signalNumber, SIG_DFL);
  const sigset_t ignored = IgnoredSignals();
  ::sigprocmask(SIG_UNBLOCK, &ignored, nullptr);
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
