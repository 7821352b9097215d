#pragma once
// Pauses on the time-of-day clock that sleep instead of spinning and keep
// any keys pressed meanwhile waiting.
#include "platform/console.h"

namespace zarvo {

// A reading as seconds since 1970-01-01 local midnight, so that a pause
// across midnight keeps counting.
double ContinuousSeconds(const ClockReading& reading);
double ClockSeconds(Console& pc);  // the clock read now, so counted
// The first midnight after the clock reading `seconds`.
double MidnightAfter(double seconds);
// Sleeps until the clock reads `end` (a ClockSeconds value) or later.
void SleepUntil(Console& pc, double end);

}  // namespace zarvo
