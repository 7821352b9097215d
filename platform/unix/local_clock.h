#pragma once
// The PC clock read from the system's local time.
#include "platform/clock.h"

namespace zarvo {

ClockReading ReadLocalClock();

}  // namespace zarvo
