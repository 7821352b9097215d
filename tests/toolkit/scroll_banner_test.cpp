#include <gtest/gtest.h>

#include "tests/toolkit/screen_rows.h"
#include "toolkit/screen/scroll_banner.h"

namespace zarvo {
namespace {

using namespace zarvo::testing;

TEST(ScrollBanner, RotatesOneCharacterPerTenthOfASecondUntilAKey) {
  FakeConsole pc;
  std::vector<std::string> shown;
  pc.onSleep = [&] { shown.push_back(Span(pc.screen(), 12, 38, 42)); };
  pc.press("k", 0.65);
  ScrollBanner(pc, 12, 40, Colours{14, 1}, "ABCDE");
  // 40 - 2.5 = 37.5 goes to the even 38; after five steps the text is whole again.
  EXPECT_EQ(shown, (std::vector<std::string>{"ABCDE", "BCDEA", "CDEAB", "DEABC", "EABCD",
                                             "ABCDE", "BCDEA"}));
  EXPECT_NEAR(pc.now(), 0.7, 0.01);
  EXPECT_EQ(pc.pendingKeys(), 0u);
  EXPECT_EQ(Attrs(pc.screen(), 12), Place(RowOf(7), 38, Repeat(5, '\x1E')));
  EXPECT_EQ(pc.screen().foreground(), 14);
  EXPECT_EQ(pc.screen().background(), 1);
  EXPECT_EQ(pc.screen().cursorCol(), 43);
}

TEST(ScrollBanner, AKeyAlreadyWaitingEndsItAfterOnePauseAndOnlyThatKeyIsTaken) {
  FakeConsole pc;
  pc.press(SpecialKey(scan::kF1));
  pc.press("x");
  ScrollBanner(pc, 20, 0, Colours{15, 0}, "Press any key");  // centred on column 40
  EXPECT_EQ(Chars(pc.screen(), 20), Place(RowOf(' '), 34, "Press any key"));
  EXPECT_NEAR(pc.now(), 0.1, 0.01);
  EXPECT_EQ(pc.pollKey(), "x");
}

TEST(ScrollBanner, ColumnIsCentreLessHalfTheLengthRoundedToEven) {
  struct ColumnCase {
    int length;
    int first;
  };
  for (ColumnCase c : {ColumnCase{75, 2}, ColumnCase{76, 2}, ColumnCase{77, 2}}) {
    SCOPED_TRACE(c.length);
    FakeConsole pc;
    pc.press("k");
    std::string text = Repeat(c.length, '=');
    ScrollBanner(pc, 3, 40, Colours{7, 0}, text);
    EXPECT_EQ(Chars(pc.screen(), 3), Place(RowOf(' '), c.first, text));
  }
}

TEST(ScrollBanner, APauseThatMeetsMidnightEndsThere) {
  FakeConsole pc(ClockReading{1992, 3, 7, 86399.95});
  pc.press("k", 0.0);
  ScrollBanner(pc, 3, 40, Colours{7, 0}, "abc");
  EXPECT_NEAR(pc.now(), 0.05, 0.002);
}

}  // namespace
}  // namespace zarvo
