#include "platform/fake/fake_console.h"

#include <algorithm>
#include <cmath>

#include "platform/fake/script.h"

namespace zarvo {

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

PcKey FakeConsole::pollKey() {
  if (keys_.empty() || keys_.front().at > elapsed_) return {};
  PcKey key = std::move(keys_.front().key);
  keys_.pop_front();
  idleSince_ = elapsed_;
  return key;
}

ClockReading FakeConsole::readClock() {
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
  ++sleeps;
  if (onSleep) onSleep();
  if (wakeOnKey && !keys_.empty() && keys_.front().at <= elapsed_) return;
  if (link && (link->hasInput() || !link->carrierPresent())) return;
  double until = elapsed_ + std::max(seconds, 0.0);
  if (wakeOnKey && !keys_.empty()) until = std::min(until, keys_.front().at);
  // Only a sleep that watches the line wakes for what arrives on it.
  if (link && link_ && link_->nextEventAt() > elapsed_) until = std::min(until, link_->nextEventAt());
  elapsed_ = std::max(elapsed_, until);
  bool scripted = !keys_.empty() || (link_ && link_->nextEventAt() >= 0);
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
