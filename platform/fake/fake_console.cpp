#include "platform/fake/fake_console.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/fake/script.h"

namespace zarvo {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

FakeConsole::FakeConsole(ClockReading start)
    : startDay_(DayNumber(start)), startSecond_(start.secondsOfDay) {}

void FakeConsole::setSecondsOfDay(double secondsOfDay) {
  double current = std::fmod(startSecond_ + elapsed_, kSecondsPerDay);
  double step = secondsOfDay - current;
  if (step < 0) step += kSecondsPerDay;
  advance(step);
}

void FakeConsole::press(PcKey key, double atSeconds) {
  Schedule(keys_, Key{atSeconds, std::move(key)});
}

void FakeConsole::type(const std::string& text, double atSeconds) {
  for (char ch : text) press(PcKey(1, ch), atSeconds);
}

void FakeConsole::attach(FakeLink* link) {
  link_ = link;
  if (link_) link_->setClock([this] { return elapsed_; });
}

void FakeConsole::watcherPress(PcKey key, double atSeconds) {
  Schedule(watcherKeys_, Key{atSeconds, std::move(key)});
}

void FakeConsole::offerToWatchers(std::function<watch::CallSummary()> describe) {
  offered = true;
  describeCall = std::move(describe);
  if (!watcherWaiting) return;
  watching_ = true;
  watchStream += session_.start(describeCall(), screen_);
}

void FakeConsole::tellWatchers(const std::string& howTheCallEnded) {
  watchEnding = howTheCallEnded;
  if (watching_) watchStream += session_.show(screen_) + watch::WatchSession::end(howTheCallEnded);
}

double FakeConsole::nextKeyAt() const {
  double local = keys_.empty() ? kNever : keys_.front().at;
  double watcher = watching_ && !watcherKeys_.empty() ? watcherKeys_.front().at : kNever;
  return std::min(local, watcher);
}

PcKey FakeConsole::pollKey() {
  // The watcher's keys travel the stream as the real watcher sends them.
  while (watching_ && !watcherKeys_.empty() && watcherKeys_.front().at <= elapsed_) {
    session_.receive(watch::EncodeKey(watcherKeys_.front().key));
    watcherKeys_.pop_front();
  }
  PcKey key;
  if (!keys_.empty() && keys_.front().at <= elapsed_) {
    key = std::move(keys_.front().key);
    keys_.pop_front();
  } else if (session_.hasKey()) {
    key = session_.takeKey();
  } else {
    return {};
  }
  idleSince_ = elapsed_;
  return key;
}

ClockReading FakeConsole::readClock() {
  if (onClockRead) onClockRead();
  double total = startSecond_ + elapsed_;
  long days = static_cast<long>(std::floor(total / kSecondsPerDay));
  double second = total - static_cast<double>(days) * kSecondsPerDay;
  return ReadingFromDayNumber(startDay_ + days, second);
}

void FakeConsole::tone(int hertz, double seconds) {
  tones.emplace_back(hertz, seconds);
  if (onTone) onTone();
}

void FakeConsole::sleep(double seconds, bool wakeOnKey, Link* link) {
  wait(seconds, wakeOnKey, link, /*wakeOnInput=*/true);
}

void FakeConsole::pause(double seconds, Link* link) {
  wait(seconds, /*wakeOnKey=*/false, link, /*wakeOnInput=*/false);
}

void FakeConsole::pauseUntilReadable(int ready, double seconds, Link* link) {
  constexpr int kRealWaitMs = 1000;
  pollfd p{ready, POLLIN, 0};
  if (::poll(&p, 1, kRealWaitMs) > 0) return;
  pause(seconds, link);
}

void FakeConsole::wait(double seconds, bool wakeOnKey, Link* link, bool wakeOnInput) {
  if (link) link->flush();
  ++sleeps;
  if (watching_) watchStream += session_.show(screen_);
  if (onSleep) onSleep();
  double nextKey = nextKeyAt();
  if (wakeOnKey && (session_.hasKey() || nextKey <= elapsed_)) return;
  if (link && ((wakeOnInput && link->hasInput()) || !link->carrierPresent())) return;
  double until = elapsed_ + std::max(seconds, 0.0);
  if (wakeOnKey) until = std::min(until, nextKey);
  // Only a sleep that watches the line wakes for what arrives on it; a
  // pause only for the hang-up.
  if (link && link_) {
    double news = wakeOnInput ? link_->nextEventAt() : link_->nextHangUpAt();
    if (news > elapsed_) until = std::min(until, news);
  }
  auto wake = wakes_.upper_bound(elapsed_);
  if (wake != wakes_.end()) until = std::min(until, *wake);
  elapsed_ = std::max(elapsed_, until);
  wakes_.erase(wakes_.begin(), wakes_.upper_bound(elapsed_));
  bool scripted = nextKeyAt() != kNever || (link_ && link_->nextEventAt() >= 0);
  if (scripted) {
    idleSince_ = elapsed_;
  } else if (elapsed_ - idleSince_ > idleLimit) {
    throw ScriptExhausted();
  }
}

void FakeConsole::runShell() {
  ++shellsRun;
  if (onShell) onShell();
}

}  // namespace zarvo
