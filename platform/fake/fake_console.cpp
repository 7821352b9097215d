#include "platform/fake/fake_console.h"

#include <algorithm>
#include <cmath>

#include "platform/run_error.h"

namespace zarvo {

namespace {

// Keeps a script in time order; events of the same time stay in the order
// the test gave them.
template <typename Script, typename Event>
void Schedule(Script& script, Event event) {
  auto later = std::upper_bound(script.begin(), script.end(), event.at,
                                [](double at, const Event& other) { return at < other.at; });
  script.insert(later, std::move(event));
}

}  // namespace

void FakeLink::feed(std::string bytes, double atSeconds) {
  Schedule(events_, Event{atSeconds, std::move(bytes), false});
}

void FakeLink::hangUp(double atSeconds) { Schedule(events_, Event{atSeconds, {}, true}); }

void FakeLink::deliverDue() {
  double now = now_();
  while (!events_.empty() && events_.front().at <= now) {
    if (events_.front().hangUp) carrier_ = false;
    input_ += events_.front().bytes;
    events_.pop_front();
  }
}

void FakeLink::send(std::string_view bytes) {
  if (failSendsWith) throw RunError(failSendsWith, "transmit failed");
  sent.append(bytes);
}

bool FakeLink::hasInput() {
  deliverDue();
  return !input_.empty();
}

char FakeLink::readChar() {
  deliverDue();
  if (input_.empty()) return '\0';
  char ch = input_.front();
  input_.erase(0, 1);
  return ch;
}

bool FakeLink::carrierPresent() {
  deliverDue();
  return carrier_;
}

double FakeLink::nextEventAt() const { return events_.empty() ? -1 : events_.front().at; }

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

namespace {

class ForwardingLink : public Link {
 public:
  ForwardingLink(FakeLink& link, int& closed) : link_(link), closed_(closed) {}
  ~ForwardingLink() override { ++closed_; }
  void send(std::string_view bytes) override { link_.send(bytes); }
  bool hasInput() override { return link_.hasInput(); }
  char readChar() override { return link_.readChar(); }
  bool carrierPresent() override { return link_.carrierPresent(); }
  void raiseDtr() override { link_.raiseDtr(); }
  int waitDescriptor() const override { return link_.waitDescriptor(); }

 private:
  FakeLink& link_;
  int& closed_;
};

}  // namespace

std::unique_ptr<Link> FakeLinkOpener::open(const std::string& portNumber, const std::string& speed) {
  if (failWith) throw RunError(failWith, "the line does not open");
  ++opened;
  openedPort = portNumber;
  openedSpeed = speed;
  return std::make_unique<ForwardingLink>(link_, closed);
}

std::unique_ptr<Link> FakeLinkOpener::openHanded(const HandedLine& line, const std::string& speed) {
  openedHanded = line;
  return open("", speed);
}

}  // namespace zarvo
