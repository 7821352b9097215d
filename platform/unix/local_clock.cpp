#include "platform/unix/local_clock.h"

#include <algorithm>
#include <ctime>

namespace zarvo {

ClockReading ReadLocalClock() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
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
