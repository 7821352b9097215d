#include "toolkit/screen/timing.h"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/toolkit/screen_rows.h"

namespace zarvo {
namespace {


struct DelayCase {
  const char* what;
  double startSecond;
  std::int16_t seconds;
  double expectedWait;    // fake seconds until DelaySeconds returns
  double expectedSecond;  // the clock's second of the day then
  int expectedDay;        // day of the month then
};

// Test listings name a case by its description.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.what; }

class DelaySecondsTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelaySecondsTest, ReturnsWhenTheClockReachesTheTarget) {
  const DelayCase& c = GetParam();
  FakeConsole pc(ClockReading{1992, 3, 7, c.startSecond});
  DelaySeconds(pc, c.seconds);
  EXPECT_GE(pc.now(), c.expectedWait - 1e-6);
  EXPECT_NEAR(pc.now(), c.expectedWait, 0.002);
  ClockReading end = pc.readClock();
  EXPECT_NEAR(end.secondsOfDay, c.expectedSecond, 0.002);
  EXPECT_EQ(end.day, c.expectedDay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelaySecondsTest,
    ::testing::Values(
        DelayCase{"zero returns at once", 36000.0, 0, 0.0, 36000.0, 7},
        DelayCase{"negative returns at once", 36000.0, -5, 0.0, 36000.0, 7},
        DelayCase{"plain wait", 36000.0, 3, 3.0, 36003.0, 7},
        DelayCase{"across midnight", 86398.0, 5, 5.0, 3.0, 8},
        DelayCase{"target half a second into the new day", 86399.5, 1, 1.0, 0.5, 8},
        DelayCase{"target of exactly 86399.9 stays on the day", 86394.9, 5, 5.0, 86399.9, 7},
        DelayCase{"target in the day's last tenth waits for midnight", 86394.95, 5, 5.05, 0.0,
                  8}),
    [](const auto& test) {
      std::string name;
      for (const char* p = test.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(DelaySeconds, SleepsInAFewStepsInsteadOfPolling) {
  FakeConsole plain;
  DelaySeconds(plain, 30);
  EXPECT_LE(plain.sleeps, 3);
  FakeConsole atMidnight(ClockReading{1992, 3, 7, 86390.0});
  DelaySeconds(atMidnight, 20);
  EXPECT_LE(atMidnight.sleeps, 4);
}

TEST(DelaySeconds, KeysPressedMeanwhileStayWaitingAndDoNotCutItShort) {
  FakeConsole pc;
  pc.press("x", 1.0);
  pc.press(SpecialKey(scan::kF2), 2.0);
  DelaySeconds(pc, 3);
  EXPECT_NEAR(pc.now(), 3.0, 0.002);
  EXPECT_EQ(pc.pollKey(), "x");
  EXPECT_EQ(pc.pollKey(), SpecialKey(scan::kF2));
}

TEST(ErrorChirp, ThreeOneTickTonesInOrder) {
  FakeConsole pc;
  ErrorChirp(pc);
  ASSERT_EQ(pc.tones.size(), 3u);
  EXPECT_EQ(pc.tones[0].first, 1000);
  EXPECT_EQ(pc.tones[1].first, 1500);
  EXPECT_EQ(pc.tones[2].first, 600);
  for (const auto& tone : pc.tones) EXPECT_DOUBLE_EQ(tone.second, 1.0 / 18.2);
}

}  // namespace
}  // namespace zarvo
