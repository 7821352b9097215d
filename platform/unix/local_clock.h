#pragma once
// The PC clock read from the system's local time.
#include <ctime>

#include "platform/clock.h"

namespace zarvo {

// Reads the system's clock: clock_gettime, or one that fails for a test.
using ReadTime = int (*)(clockid_t, timespec*);

// Throws RunError when the clock cannot be read (the fatal-error trap).
ClockReading ReadLocalClock(ReadTime readTime = ::clock_gettime);

}  // namespace zarvo
