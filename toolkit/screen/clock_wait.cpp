#include "toolkit/screen/clock_wait.h"

#include <algorithm>
#include <cmath>

namespace zarvo {

namespace {
constexpr double kSecondsPerDay = 86400.0;
// A floor under each sleep, so that rounding in the clock's arithmetic can
// never turn the loop into a run of zero-length sleeps.
constexpr double kShortestSleep = 0.001;
}  // namespace

double ContinuousSeconds(const ClockReading& reading) {
  return static_cast<double>(DayNumber(reading)) * kSecondsPerDay + reading.secondsOfDay;
}

double ClockSeconds(Console& pc) { return ContinuousSeconds(pc.readClock()); }

double MidnightAfter(double seconds) {
  return (std::floor(seconds / kSecondsPerDay) + 1) * kSecondsPerDay;
}

void SleepUntil(Console& pc, double end) {
  for (double now = ClockSeconds(pc); now < end; now = ClockSeconds(pc))
    pc.sleep(std::max(end - now, kShortestSleep), /*wakeOnKey=*/false, nullptr);
}

}  // namespace zarvo
