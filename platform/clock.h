#pragma once
// The PC clock: date and time of day, read together.
#include <string>

namespace zarvo {

struct ClockReading {
  int year = 1992, month = 1, day = 1;
  // Seconds since midnight with a fraction, 0 to below 86400. The PC clock
  // moved in timer ticks of kTickSeconds; ours is finer, which no pause or
  // display of the programs can tell apart.
  double secondsOfDay = 0;
};

constexpr double kTickSeconds = 1.0 / 18.2;
constexpr double kSecondsPerDay = 86400.0;

// "mm-dd-yyyy" and "hh:mm:ss" (24-hour clock).
std::string FormatDate(const ClockReading& reading);
std::string FormatTime(const ClockReading& reading);
// Whole days since 1970-01-01 of the reading's date, for calls that pass midnight.
long DayNumber(const ClockReading& reading);

}  // namespace zarvo

namespace zarvo {
// The reading `days` whole days after 1970-01-01, at `secondsOfDay`.
ClockReading ReadingFromDayNumber(long days, double secondsOfDay);
}  // namespace zarvo
