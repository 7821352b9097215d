#include "platform/unix/system_console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/link.h"
#include "platform/unix/real_console.h"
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

SystemConsole::SystemConsole(std::unique_ptr<TerminalView> view, double endGraceSeconds,
                             std::vector<std::string> shellSettings, SysopNotice tellSysop)
    : view_(std::move(view)),
      endGraceSeconds_(endGraceSeconds),
      shellSettings_(std::move(shellSettings)),
      tellSysop_(std::move(tellSysop)) {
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
  if (view_ || share_) return;
  std::vector<std::string> refused;
  share_ = ScreenShare::Offer(OwnWatchDirectories(), std::move(describe), &refused);
  if (refused.empty() || !tellSysop_) return;
  std::string where = share_ ? share_->path().substr(0, share_->path().rfind('/')) : "";
  tellSysop_("the watch place " + refused.front() + " is not this user's own: " +
             (where.empty() ? "the call cannot be watched" : "zarvo30 --watch finds the call in " + where));
}

void SystemConsole::tellWatchers(const std::string& howTheCallEnded) {
  if (share_) share_->end(screen_, howTheCallEnded);
}

void SystemConsole::readKeys() {
  char bytes[kKeyChunk];
  ssize_t n = ::read(view_->keyDescriptor(), bytes, sizeof bytes);
  if (n > 0) {
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    lastKeyByteAt_ = MonotonicSeconds();
    // A full chunk may have left more in the kernel.
    lookForKeys_ = static_cast<std::size_t>(n) == sizeof bytes;
  } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
    // The sysop's terminal is gone: the same news as SIGHUP.
    NoteHangUp();
  } else {
    lookForKeys_ = false;
  }
}

void SystemConsole::readKeysWithin(double seconds) {
  if (!view_ || HangUpSignalled()) return;
  if (ReadableWithin(view_->keyDescriptor(), seconds)) {
    readKeys();
  } else {
    lookForKeys_ = false;
  }
  decoder_.quietFor(MonotonicSeconds() - lastKeyByteAt_);
}

bool SystemConsole::keyReady() {
  if (!decoder_.hasKey()) {
    if (lookForKeys_) {
      readKeysWithin(0);
    } else if (decoder_.holding()) {
      decoder_.quietFor(MonotonicSeconds() - lastKeyByteAt_);
    }
  }
  return decoder_.hasKey() || (share_ && share_->hasKey());
}

PcKey SystemConsole::pollKey() {
  if (!keyReady() && decoder_.holding()) {
    // A lone Esc (or the start of a sequence) is decided by a short wait.
    double waited = MonotonicSeconds() - lastKeyByteAt_;
    readKeysWithin(std::max(0.0, KeyDecoder::kEscapeWaitSeconds - waited));
    if (!decoder_.hasKey() && decoder_.holding()) readKeysWithin(KeyDecoder::kEscapeWaitSeconds);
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
  wait(seconds, wakeOnKey, link, /*wakeOnInput=*/true);
}

void SystemConsole::pause(double seconds, Link* link) {
  wait(seconds, /*wakeOnKey=*/false, link, /*wakeOnInput=*/false);
}

void SystemConsole::pauseUntilReadable(int ready, double seconds, Link* link) {
  wait(seconds, /*wakeOnKey=*/false, link, /*wakeOnInput=*/false, ready);
}

void SystemConsole::wait(double seconds, bool wakeOnKey, Link* link, bool wakeOnInput, int ready) {
  if (link) link->flush();
  present();
  const double deadline = MonotonicSeconds() + std::max(seconds, 0.0);
  // A watcher who comes or goes changes what is due (row 1's minutes), so
  // the door works its next wake-up out again.
  const bool watched = share_ && share_->watched();
  // A pause learns of a hang-up from the line's descriptor (POLLRDHUP, or
  // the POLLHUP of a terminal) and a read then finds the line gone. A line
  // that keeps saying so while the read finds it there (its buffer full of
  // what the caller sent) is watched no more in this pause, which would
  // otherwise spin.
  constexpr int kHangUpNewsHeeded = 4;
  int hangUpNews = 0;
  for (;;) {
    if (heedEndRequest()) break;
    if (wakeOnKey && keyReady()) break;
    if (link && ((wakeOnInput && link->hasInput()) || !link->carrierPresent())) break;
    if (ready >= 0 && ReadableWithin(ready, 0)) break;
    double now = MonotonicSeconds();
    double left = deadline - now;
    if (left <= 0) break;
    if (endNoticedAt_ >= 0) left = std::min(left, endNoticedAt_ + endGraceSeconds_ - now);
    if (link && link->carrierLookSeconds() > 0) left = std::min(left, link->carrierLookSeconds());

    // One poll for everything that can end the sleep early.
    pollfd waits[4 + ScreenShare::kMostWaits];
    nfds_t count = 0;
    int endAt = -1, keysAt = -1, linkAt = -1;
    if (ready >= 0) waits[count++] = {ready, POLLIN, 0};
    if (EndWakeDescriptor() >= 0) {
      endAt = static_cast<int>(count);
      waits[count++] = {EndWakeDescriptor(), POLLIN, 0};
    }
    if (wakeOnKey && view_ && !HangUpSignalled()) {
      keysAt = static_cast<int>(count);
      waits[count++] = {view_->keyDescriptor(), POLLIN, 0};
      if (decoder_.holding())
        left = std::min(left, KeyDecoder::kEscapeWaitSeconds - (now - lastKeyByteAt_));
    }
    if (link && link->waitDescriptor() >= 0 && hangUpNews < kHangUpNewsHeeded) {
      linkAt = static_cast<int>(count);
      waits[count++] = {link->waitDescriptor(), static_cast<short>(wakeOnInput ? POLLIN : POLLRDHUP), 0};
    }
    nfds_t shareAt = count;
    if (share_) count += share_->addWaits(waits + shareAt);
    PollFor(waits, count, std::max(left, 0.0));
    if (keysAt >= 0 && waits[keysAt].revents) readKeys();
    if (linkAt >= 0 && waits[linkAt].revents) {
      link->markReadable();
      if (!wakeOnInput) ++hangUpNews;
    }
    if (share_) share_->handleWaits(waits + shareAt, count - shareAt, screen_);
    // A resize of the terminal (SIGWINCH ends the poll) draws it afresh.
    present();
    if (endAt >= 0 && waits[endAt].revents) DrainEndWake();  // heeded at the top
    if (share_ && share_->watched() != watched) break;
  }
  // Keys that came while nobody watched for them are read at the next look.
  if (!wakeOnKey) lookForKeys_ = true;
}

void SystemConsole::runShell() {
  if (!view_) return;
  present();
  view_->suspend();
  RunInteractiveShell(shellSettings_);
  view_->resume();
  decoder_.reset();
  lookForKeys_ = true;
  present();
}

std::unique_ptr<Console> MakeSystemConsole(bool headless, double endGraceSeconds,
                                           std::vector<std::string> shellSettings, SysopNotice tellSysop) {
  std::unique_ptr<TerminalView> view;
  if (!headless) view = TerminalView::Open();
  return std::make_unique<SystemConsole>(std::move(view), endGraceSeconds, std::move(shellSettings),
                                         std::move(tellSysop));
}

}  // namespace zarvo
