#pragma once
// The test double of the local PC: a clock that only moves when the program
// sleeps or a test advances it, keys scheduled at clock times, and the sleeps
// and tones of the program counted; scripted caller bytes on an attached
// FakeLink wake its sleeps.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <set>
#include <vector>

#include "platform/console.h"
#include "platform/fake/fake_link.h"

namespace zarvo {

// Thrown when the program waits with nothing scripted left to happen.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the program waits, but the test script has run out") {}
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

  // Ends whatever sleep is in progress at `atSeconds`, as a signal does (an
  // end request, a resize): the program looks around then.
  void wakeAt(double atSeconds) { wakes_.insert(atSeconds); }

  // Sleeps of the program (a wait that spins would show as thousands), with
  // a hook that looks at the screen as each one begins; tones sounded.
  int sleeps = 0;
  std::function<void()> onSleep;
  std::function<void()> onTone;
  std::vector<std::pair<int, double>> tones;
  int shellsRun = 0;
  std::function<void()> onShell;  // what happens while the shell runs
  std::function<void()> onClockRead;  // a clock that fails throws from here
  // Fake time the program may wait with nothing scripted left (guards tests).
  double idleLimit = 4 * 3600.0;
  bool terminal = true;

  // A watcher (zarvo30 --watch) that attaches as soon as the door offers its
  // screen, when `watcherWaiting`: every byte of the stream the console sent
  // it (the screen as each sleep begins, as the real console shows it), and
  // its keys, which arrive at fake times.
  bool watcherWaiting = false;
  bool offered = false;
  std::function<watch::CallSummary()> describeCall;
  std::string watchStream;
  std::string watchEnding;
  void watcherPress(PcKey key, double atSeconds = -1);

  PcKey pollKey() override;
  ClockReading readClock() override;
  void tone(int hertz, double seconds) override;
  void sleep(double seconds, bool wakeOnKey, Link* link) override;
  void pause(double seconds, Link* link) override;
  // Waits for `ready` in real time, a second at most, then pauses: what a
  // helper thread of the program does takes real time.
  void pauseUntilReadable(int ready, double seconds, Link* link) override;
  bool hasTerminal() const override { return terminal; }
  bool screenSeen() const override { return terminal || watching_; }
  void runShell() override;
  void present() override {}
  void offerToWatchers(std::function<watch::CallSummary()> describe) override;
  void tellWatchers(const std::string& howTheCallEnded) override;

 private:
  struct Key {
    double at;
    PcKey key;
  };
  std::deque<Key> keys_;
  std::deque<Key> watcherKeys_;
  bool watching_ = false;
  watch::WatchSession session_;
  // The earliest key still to come from either keyboard; infinity when none.
  double nextKeyAt() const;
  // The sleep and the pause: with `wakeOnInput` false only a hang-up of
  // `link` ends it early, not what the caller types.
  void wait(double seconds, bool wakeOnKey, Link* link, bool wakeOnInput);
  long startDay_;
  double startSecond_;
  double elapsed_ = 0;
  double idleSince_ = 0;
  std::set<double> wakes_;
  FakeLink* link_ = nullptr;
};

}  // namespace zarvo
