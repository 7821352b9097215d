#include "platform/clock.h"

#include <cstdio>

namespace zarvo {

std::string FormatDate(const ClockReading& r) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", r.month % 100, r.day % 100, r.year % 10000);
  return text;
}

std::string FormatTime(const ClockReading& r) {
  int whole = static_cast<int>(r.secondsOfDay);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
  return text;
}

long DayNumber(const ClockReading& r) {
  // Days from the civil date (proleptic Gregorian calendar).
  int y = r.year - (r.month <= 2 ? 1 : 0);
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (r.month + (r.month > 2 ? -3 : 9)) + 2) / 5 + r.day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace zarvo

namespace zarvo {

ClockReading ReadingFromDayNumber(long days, double secondsOfDay) {
  days += 719468;
  long era = (days >= 0 ? days : days - 146096) / 146097;
  long doe = days - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  ClockReading r;
  r.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  r.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  r.year = static_cast<int>(yoe + era * 400 + (r.month <= 2 ? 1 : 0));
  r.secondsOfDay = secondsOfDay;
  return r;
}

}  // namespace zarvo
