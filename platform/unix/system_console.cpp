#include "platform/unix/system_console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/link.h"
#include "platform/system.h"
#include "platform/unix/end_request.h"
#include "platform/unix/local_clock.h"
#include "platform/unix/poll_wait.h"
#include "platform/unix/shell.h"
#include "platform/unix/watch_places.h"

namespace zarvo {

namespace {
// Tones closer together than this are one burst and ring the bell once.
constexpr double kBellBurstSeconds = 0.5;
// Bytes read from the terminal at a time; a paste waits in the kernel.
constexpr std::size_t kKeyChunk = 64;
}  // namespace

SystemConsole::SystemConsole(std::unique_ptr<TerminalView> view, double endGraceSeconds)
    : view_(std::move(view)), endGraceSeconds_(endGraceSeconds) {
  WatchEndSignals();
  LimitEndGrace(endGraceSeconds);
}

SystemConsole::~SystemConsole() {
  // What the program drew last is what stays on the terminal after it.
  if (view_) view_->show(screen_);
}

ClockReading SystemConsole::readClock() { return ReadLocalClock(); }

void SystemConsole::ring() {
  double now = MonotonicSeconds();
  if ((!view_ && !share_) || now - lastBellAt_ < kBellBurstSeconds) return;
  if (view_) view_->ring();
  if (share_) share_->ring();
  lastBellAt_ = now;
}

void SystemConsole::tone(int, double) { ring(); }

void SystemConsole::present() {
  if (screen_.takeBells() > 0) ring();
  if (view_) view_->show(screen_);
  if (share_) share_->show(screen_);
}

void SystemConsole::offerToWatchers(std::function<watch::CallSummary()> describe) {
  // A sysop with the door's own terminal has the screen and keys already.
  if (!view_ && !share_) share_ = ScreenShare::Offer(OwnWatchDirectories(), std::move(describe));
}

void SystemConsole::tellWatchers(const std::string& howTheCallEnded) {
  if (share_) share_->end(screen_, howTheCallEnded);
}

void SystemConsole::readKeys(double seconds) {
  if (!view_ || HangUpSignalled()) return;
  int fd = view_->keyDescriptor();
  if (ReadableWithin(fd, seconds)) {
    char bytes[kKeyChunk];
    ssize_t n = ::read(fd, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      lastKeyByteAt_ = MonotonicSeconds();
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      // The sysop's terminal is gone: the same news as SIGHUP.
      NoteHangUp();
    }
  }
  decoder_.quietFor(MonotonicSeconds() - lastKeyByteAt_);
}

bool SystemConsole::keyReady() {
  if (!decoder_.hasKey()) readKeys(0);
  return decoder_.hasKey() || (share_ && share_->hasKey());
}

PcKey SystemConsole::pollKey() {
  if (!keyReady() && decoder_.holding()) {
    // A lone Esc (or the start of a sequence) is decided by a short wait.
    double waited = MonotonicSeconds() - lastKeyByteAt_;
    readKeys(std::max(0.0, KeyDecoder::kEscapeWaitSeconds - waited));
    if (!decoder_.hasKey() && decoder_.holding()) readKeys(KeyDecoder::kEscapeWaitSeconds);
  }
  // The watcher's keys wait behind those of the door's own terminal.
  if (!decoder_.hasKey() && share_ && share_->hasKey()) return share_->takeKey();
  return decoder_.takeKey();
}

bool SystemConsole::heedEndRequest() {
  if (!EndRequested()) return false;
  double now = MonotonicSeconds();
  if (endNoticedAt_ < 0) {
    endNoticedAt_ = now;
    return true;
  }
  if (now - endNoticedAt_ >= endGraceSeconds_) EndByRequestedSignal();
  return false;
}

void SystemConsole::sleep(double seconds, bool wakeOnKey, Link* link) {
  const double deadline = MonotonicSeconds() + std::max(seconds, 0.0);
  for (;;) {
    // Each wake-up shows the model again: after a resize of the terminal
    // (SIGWINCH ends the poll) that redraws it; otherwise nothing changed
    // and nothing is sent.
    present();
    if (heedEndRequest()) return;
    if (wakeOnKey && keyReady()) return;
    if (link && (link->hasInput() || !link->carrierPresent())) return;
    double now = MonotonicSeconds();
    double left = deadline - now;
    if (left <= 0) return;
    if (endNoticedAt_ >= 0) left = std::min(left, endNoticedAt_ + endGraceSeconds_ - now);

    pollfd waits[3 + ScreenShare::kMostWaits];
    nfds_t count = 0;
    if (EndWakeDescriptor() >= 0) waits[count++] = {EndWakeDescriptor(), POLLIN, 0};
    bool watchKeys = wakeOnKey && view_ && !HangUpSignalled();
    if (watchKeys) {
      waits[count++] = {view_->keyDescriptor(), POLLIN, 0};
      if (decoder_.holding())
        left = std::min(left, KeyDecoder::kEscapeWaitSeconds - (now - lastKeyByteAt_));
    }
    if (link && link->waitDescriptor() >= 0) waits[count++] = {link->waitDescriptor(), POLLIN, 0};
    nfds_t shareAt = count;
    if (share_) count += share_->addWaits(waits + shareAt);
    PollFor(waits, count, std::max(left, 0.0));
    if (share_) share_->handleWaits(waits + shareAt, count - shareAt, screen_);
    if (DrainEndWake()) continue;  // heeded at the top
  }
}

void SystemConsole::runShell() {
  if (!view_) return;
  present();
  view_->suspend();
  RunInteractiveShell();
  view_->resume();
  decoder_.reset();
  present();
}

std::unique_ptr<Console> MakeSystemConsole(bool headless, double endGraceSeconds) {
  std::unique_ptr<TerminalView> view;
  if (!headless) view = TerminalView::Open();
  return std::make_unique<SystemConsole>(std::move(view), endGraceSeconds);
}

}  // namespace zarvo
