#pragma once
// Pauses on the time-of-day clock that sleep instead of spinning and keep
// any keys pressed meanwhile waiting.
#include <functional>

#include "platform/console.h"

namespace zarvo {

// What may end a pause before its time: a hang-up of the caller's line
// wakes it, and `ending`, asked before each sleep and after each wake-up,
// says whether the call is over (a hang-up, a request to end).
struct PauseEnd {
  Link* line = nullptr;
  std::function<bool()> ending;
};

// Sleeps until the clock reads `end` or later, counted in seconds from the
// midnight that began the day of `from`; a pause across midnight keeps
// counting into the next day. Returns early once `stop.ending` says so.
void SleepUntil(Console& pc, const ClockReading& from, double end, const PauseEnd& stop = {});

}  // namespace zarvo
