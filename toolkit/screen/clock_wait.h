#pragma once
// Pauses on the time-of-day clock that sleep instead of spinning and keep
// any keys pressed meanwhile waiting.
#include "platform/console.h"

namespace zarvo {

// Sleeps until the clock reads `end` or later, counted in seconds from the
// midnight that began the day of `from`; a pause across midnight keeps
// counting into the next day.
void SleepUntil(Console& pc, const ClockReading& from, double end);

}  // namespace zarvo
