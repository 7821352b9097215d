#include "platform/unix/local_clock.h"

#include <algorithm>

#include "platform/run_error.h"

namespace zarvo {

ClockReading ReadLocalClock(ReadTime readTime) {
  timespec now{};
  std::tm local{};
  // Every time limit and log line hangs on the clock: a call cannot go on
  // without it.
  if (readTime(CLOCK_REALTIME, &now) != 0 || !::localtime_r(&now.tv_sec, &local))
    throw RunError(error_code::kInternal, "cannot read the clock");
  ClockReading reading;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  double second = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
  // A leap second must not read as the next day.
  reading.secondsOfDay = std::min(second, 86399.999);
  return reading;
}

}  // namespace zarvo
