#pragma once
// The sysop's PC: its text screen (the cell model), keyboard, clock, speaker
// and command interpreter. The real one drives a terminal; the fake one is
// scripted by tests.
#include <functional>
#include <string>

#include "platform/cell_screen.h"
#include "platform/clock.h"
#include "platform/pc_key.h"
#include "platform/watch_stream.h"

namespace zarvo {

class Link;

class Console {
 public:
  virtual ~Console() = default;

  CellScreen& screen() { return screen_; }
  const CellScreen& screen() const { return screen_; }

  // One key from the local keyboard without waiting; empty when none.
  virtual PcKey pollKey() = 0;
  virtual ClockReading readClock() = 0;
  // A tone of the PC speaker (the terminal bell stands in for it).
  virtual void tone(int hertz, double seconds) = 0;
  // Sleeps until `seconds` have passed on the clock, or earlier when
  // `wakeOnKey` and a local key is waiting, or when `link` has input or hangs
  // up. Shows the screen model on the terminal before it sleeps.
  virtual void sleep(double seconds, bool wakeOnKey, Link* link) = 0;
  // A pause: sleeps like sleep(seconds, false, ...), but only a hang-up of
  // `link` (or an end request) ends it early; the caller's input and the
  // local keys stay waiting.
  virtual void pause(double seconds, Link* link) = 0;
  // A pause that also ends when the descriptor `ready` becomes readable.
  virtual void pauseUntilReadable(int ready, double seconds, Link* link) = 0;
  // True when a terminal shows the screen and gives the keys.
  virtual bool hasTerminal() const = 0;
  // True while someone sees the screen: its own terminal or a watcher.
  virtual bool screenSeen() const = 0;
  // Runs the command interpreter interactively on the restored terminal and
  // returns when the sysop leaves it. Headless: returns at once.
  virtual void runShell() = 0;
  // Shows the screen model on the terminal now.
  virtual void present() = 0;

  // Offers the screen and the keys to a watcher (zarvo30 --watch) for as
  // long as the console lives: what it shows the watcher, and the watcher's
  // keys among the local keys. `describe` gives the node, the caller and the
  // minutes left for the list of running calls. A console that cannot offer
  // them goes on without.
  virtual void offerToWatchers(std::function<watch::CallSummary()> describe) = 0;
  // Shows a watcher the screen as it is now and how the call ended.
  virtual void tellWatchers(const std::string& howTheCallEnded) = 0;

 protected:
  CellScreen screen_;
};

}  // namespace zarvo
