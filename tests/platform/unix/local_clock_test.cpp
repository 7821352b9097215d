/*
 * Feeds the local clock reader made-up clocks to check that a failed read throws and that a date
 * beyond 2038 is split correctly, then reads the real clock once.
 */
#include "platform/unix/local_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/run_error.h"

namespace zarvo {
namespace {

int FailingClock(clockid_t, timespec*) { return -1; }

// 2040-02-29 12:00:00 UTC: past the end of a 32-bit time_t.
int ClockIn2040(clockid_t, timespec* now) {
  // A signed 32-bit count ends at 2147483647. With TZ set to UTC this reads as 43200.5 seconds
  // into the day.
  now->tv_sec = 2214129600;
  now->tv_nsec = 500000000;
  return 0;
}

TEST(LocalClock, FailedReadIsAnErrorAndTimesPast2038Read) {
  try {
    ReadLocalClock(FailingClock);
    ADD_FAILURE() << "a clock that cannot be read must not give a reading";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), error_code::kInternal);
  }
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  ClockReading reading = ReadLocalClock(ClockIn2040);
  EXPECT_EQ(reading.year, 2040);
  EXPECT_EQ(reading.month, 2);
  EXPECT_EQ(reading.day, 29);
  EXPECT_DOUBLE_EQ(reading.secondsOfDay, 12 * 3600 + 0.5);
  EXPECT_GE(ReadLocalClock().year, 2024);
}

}  // namespace
}  // namespace zarvo
