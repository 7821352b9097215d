#pragma once
// Test doubles of the local PC and the caller's line: a clock that only moves
// when the program sleeps or a test advances it, keys and caller bytes
// scheduled at clock times, a line that records every byte sent.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/link.h"

namespace zarvo {

// Thrown when the program waits with nothing scripted left to happen.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the program waits, but the test script has run out") {}
};

class FakeLink : public Link {
 public:
  // Caller bytes that arrive at `atSeconds` of fake time (see FakeConsole::now);
  // a negative time means at once.
  void feed(std::string bytes, double atSeconds = -1);
  void hangUp(double atSeconds = -1);

  void send(std::string_view bytes) override;
  bool hasInput() override;
  char readChar() override;
  bool carrierPresent() override;
  void raiseDtr() override { ++dtrRaised; }
  int waitDescriptor() const override { return -1; }

  // Everything the door sent, and a way to take it piece by piece.
  std::string sent;
  std::string takeSent() { return std::exchange(sent, {}); }
  int dtrRaised = 0;
  // Fails every send with this error number when set (a transmit failure).
  int failSendsWith = 0;

  // For the console: the earliest scripted event still to come, or a negative value.
  double nextEventAt() const;
  void setClock(const std::function<double()>& now) { now_ = now; }

 private:
  void deliverDue();
  struct Event {
    double at;
    std::string bytes;
    bool hangUp;
  };
  std::deque<Event> events_;
  std::string input_;
  bool carrier_ = true;
  std::function<double()> now_ = [] { return 0.0; };
};

// Opens every port onto one FakeLink (the door owns and closes what it is
// handed; the FakeLink stays with the test), counting opens and closes.
class FakeLinkOpener : public LinkOpener {
 public:
  explicit FakeLinkOpener(FakeLink& link) : link_(link) {}
  std::unique_ptr<Link> open(const std::string& portNumber, const std::string& speed) override;
  std::unique_ptr<Link> openHanded(const HandedLine& line, const std::string& speed) override;

  int opened = 0, closed = 0;
  std::string openedPort, openedSpeed;
  std::optional<HandedLine> openedHanded;
  int failWith = 0;  // the open fails with this error number when set

 private:
  FakeLink& link_;
};

class FakeConsole : public Console {
 public:
  // The clock starts at this date and second of the day (10:00:00 by default).
  explicit FakeConsole(ClockReading start = ClockReading{1992, 3, 7, 36000.0});

  // Fake time in seconds since the start reading.
  double now() const { return elapsed_; }
  // Time a test moves on by hand does not count as the program idling.
  void advance(double seconds) {
    elapsed_ += seconds;
    idleSince_ = elapsed_;
  }
  void setSecondsOfDay(double secondsOfDay);  // same day, or the next one when earlier

  // Keys of the local keyboard, available from `atSeconds` of fake time.
  void press(PcKey key, double atSeconds = -1);
  void type(const std::string& text, double atSeconds = -1);  // one key per character
  std::size_t pendingKeys() const { return keys_.size(); }

  // The line whose scripted input wakes a sleep and moves the clock.
  void attach(FakeLink* link);

  // Sleeps of the program (a wait that spins would show as thousands), with
  // a hook that looks at the screen as each one begins; tones sounded.
  int sleeps = 0;
  std::function<void()> onSleep;
  std::function<void()> onTone;
  std::vector<std::pair<int, double>> tones;
  int shellsRun = 0;
  std::function<void()> onShell;  // what happens while the shell runs
  // Fake time the program may wait with nothing scripted left (guards tests).
  double idleLimit = 4 * 3600.0;
  bool terminal = true;

  PcKey pollKey() override;
  ClockReading readClock() override;
  void tone(int hertz, double seconds) override;
  void sleep(double seconds, bool wakeOnKey, Link* link) override;
  bool hasTerminal() const override { return terminal; }
  void runShell() override;
  void present() override {}

 private:
  struct Key {
    double at;
    PcKey key;
  };
  std::deque<Key> keys_;
  long startDay_;
  double startSecond_;
  double elapsed_ = 0;
  double idleSince_ = 0;
  FakeLink* link_ = nullptr;
};

}  // namespace zarvo
