#include "platform/fake/fake_console.h"
#include "platform/fake/fake_link.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

TEST(FakeConsole, ClockPassesMidnightIntoTheNextDay) {
  FakeConsole console(ClockReading{1992, 12, 31, 86399.0});
  EXPECT_EQ(FormatTime(console.readClock()), "23:59:59");
  console.advance(1.5);
  ClockReading r = console.readClock();
  EXPECT_EQ(FormatDate(r), "01-01-1993");
  EXPECT_DOUBLE_EQ(r.secondsOfDay, 0.5);
}

TEST(FakeConsole, SleepEndsAtTheNextScriptedKeyOrLinkByte) {
  FakeConsole console;
  FakeLink link;
  console.attach(&link);
  console.press("a", 30);
  link.feed("b", 20);
  console.sleep(60, true, &link);
  EXPECT_DOUBLE_EQ(console.now(), 20);
  EXPECT_TRUE(link.hasInput());
  EXPECT_EQ(link.readChar(), 'b');
  console.sleep(60, true, &link);
  EXPECT_DOUBLE_EQ(console.now(), 30);
  EXPECT_EQ(console.pollKey(), "a");
  console.sleep(5, false, nullptr);
  EXPECT_DOUBLE_EQ(console.now(), 35);
}

TEST(FakeConsole, LineEventsDoNotHoldUpASleepThatDoesNotWatchTheLine) {
  FakeConsole console;
  FakeLink link;
  console.attach(&link);
  link.hangUp(2);
  link.feed("x", 3);
  console.sleep(5, false, nullptr);
  EXPECT_DOUBLE_EQ(console.now(), 5);
  console.sleep(5, true, &link);  // already there: no wait
  EXPECT_DOUBLE_EQ(console.now(), 5);
  EXPECT_FALSE(link.carrierPresent());
}

TEST(FakeConsole, KeysWaitDuringASleepThatDoesNotWakeOnThem) {
  FakeConsole console;
  console.press("x", 1);
  console.sleep(5, false, nullptr);
  EXPECT_DOUBLE_EQ(console.now(), 5);
  EXPECT_EQ(console.pollKey(), "x");
  EXPECT_EQ(console.pollKey(), "");
}

TEST(FakeConsole, WaitingForeverWithNothingScriptedThrows) {
  FakeConsole console;
  EXPECT_THROW(
      {
        for (;;) console.sleep(60, true, nullptr);
      },
      ScriptExhausted);
}

TEST(FakeLink, HangUpAtItsTimeAndRecordsWhatWasSent) {
  FakeConsole console;
  FakeLink link;
  console.attach(&link);
  link.hangUp(10);
  EXPECT_TRUE(link.carrierPresent());
  console.sleep(100, true, &link);
  EXPECT_DOUBLE_EQ(console.now(), 10);
  EXPECT_FALSE(link.carrierPresent());
  link.send("abc");
  EXPECT_EQ(link.takeSent(), "abc");
  EXPECT_EQ(link.sent, "");
}

}  // namespace
}  // namespace zarvo
