#include "toolkit/screen/clock_wait.h"

#include <algorithm>

namespace zarvo {

namespace {
// A floor under each sleep, so that rounding in the clock's arithmetic can
// never turn the loop into a run of zero-length sleeps.
constexpr double kShortestSleep = 0.001;
}  // namespace

void SleepUntil(Console& pc, const ClockReading& from, double end, const PauseEnd& stop) {
  const long firstDay = DayNumber(from);
  for (;;) {
    if (stop.ending && stop.ending()) return;
    ClockReading reading = pc.readClock();
    double now = static_cast<double>(DayNumber(reading) - firstDay) * kSecondsPerDay +
                 reading.secondsOfDay;
    if (now >= end) return;
    pc.pause(std::max(end - now, kShortestSleep), stop.line);
  }
}

}  // namespace zarvo
