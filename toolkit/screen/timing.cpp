#include "toolkit/screen/timing.h"

#include <algorithm>

#include "toolkit/screen/clock_wait.h"

namespace zarvo {

namespace {
// A target above this second of the day counts as crossing midnight.
constexpr double kLastTargetOfTheDay = 86399.9;
}  // namespace

void DelaySeconds(Console& pc, std::int16_t seconds, const PauseEnd& stop) {
  if (seconds <= 0) return;
  ClockReading start = pc.readClock();
  double target = start.secondsOfDay + seconds;
  // A target in the last tenth of a second of the day is only reached once the
  // clock has wrapped to the new day.
  if (target > kLastTargetOfTheDay) target = std::max(target, kSecondsPerDay);
  SleepUntil(pc, start, target, stop);
}

void ErrorChirp(Console& pc) {
  for (int hertz : {1000, 1500, 600}) pc.tone(hertz, kTickSeconds);
}

}  // namespace zarvo
