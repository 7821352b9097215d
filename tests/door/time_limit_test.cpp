// The caller's time: the sysop lines, the minute keys, the three warnings,
// the time limit, and a call across midnight.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

class TimeLimitTest : public DoorTest {
 protected:
  // Emits an empty line at each second of the day (counted on from the
  // start, into the next day when lower); returns the bytes of each.
  std::vector<std::string> EmitAt(const std::vector<long>& seconds, const std::string& tail = "") {
    std::vector<std::string> sent;
    game = [&](Door& d) {
      d.ClearScreen();
      link.takeSent();
      for (long second : seconds) {
        console.setSecondsOfDay(static_cast<double>(second));
        sent.emplace_back();
        d.Emit();
        sent.back() = link.takeSent();
      }
      throw ProgramExit{0};
    };
    EXPECT_EQ(Run(tail), 0);
    if (!sent.empty()) sent.back() += link.takeSent();
    return sent;
  }
  static long At(int h, int m, int s) { return h * 3600L + m * 60 + s; }
  static std::string Warning(int minutes) {
    return "\r\n   You have " + std::to_string(minutes) + " minutes remaining!\n\a\r\n";
  }
};

TEST_F(TimeLimitTest, ThreeWarningsAndTheLimitComeWithTheFirstOutputAfterTheirSecond) {
  std::vector<std::string> sent =
      EmitAt({At(10, 26, 0), At(10, 26, 1), At(10, 26, 30), At(10, 27, 1), At(10, 28, 1),
              At(10, 28, 59), At(10, 29, 0), At(10, 29, 1)});
  EXPECT_EQ(sent, (std::vector<std::string>{"\r\n", Warning(2), "\r\n", Warning(1), Warning(0),
                                            "\r\n", "\r\n",
                                            "\r\n" + kWhite + "* Time Limit Exceeded *\r"}));
  EXPECT_EQ(link.dtrRaised, 1);
  EXPECT_FALSE(dir.exists("door.log"));
}

TEST_F(TimeLimitTest, LocalTestModeWarnsOnlyOnTheLocalScreen) {
  // Local test calls have 89 minutes.
  std::vector<std::string> sent = EmitAt({At(11, 26, 1), At(11, 29, 1)}, "LOCAL");
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(opener.opened, 0);
  EXPECT_EQ(Row(3), "   You have 2 minutes remaining!");
  EXPECT_EQ(Row(6), "* Time Limit Exceeded *");
}

TEST_F(TimeLimitTest, SysopLinesShowTheCombinationTimeCallerAndKeys) {
  game = [](Door& d) {
    d.shown.combination = {12, 34, 5};
    d.ClearScreen();
    throw ProgramExit{0};
  };
  Run();
  std::string top = " Combination: [12] [34] [5]";
  top.resize(60, ' ');
  EXPECT_EQ(Row(1), top + "Time Remining: 29");
  std::string bottom = " JOHN DOE on at 2400 Baud ";
  bottom.resize(39, ' ');
  EXPECT_EQ(Row(24), bottom + "  F2=BBS F3=L/O F7=Chat F10=DOS \x18/\x19=Time");
  for (int row : {1, 24})
    for (int col : {1, 40, 80}) EXPECT_EQ(console.screen().cell(row, col).attr, MakeAttribute(15, 1));
  EXPECT_EQ(console.screen().attribute(), MakeAttribute(7, 0));
  EXPECT_EQ(console.screen().windowTop(), 2);
  EXPECT_EQ(console.screen().windowBottom(), 23);
}

TEST_F(TimeLimitTest, LongNameCoversTheKeyLegend) {
  DoorSysCaller caller;
  caller.name = std::string(25, 'N');
  dir.writeLines("DOOR.SYS", DoorSysLines(caller));
  game = [](Door& d) {
    d.ClearScreen();
    throw ProgramExit{0};
  };
  Run();
  std::string shown = " " + std::string(25, 'N') + " on at 2400 Baud ";
  std::string legend = "  F2=BBS F3=L/O F7=Chat F10=DOS \x18/\x19=Time";
  EXPECT_EQ(Row(24), shown + legend.substr(shown.size() - 39));
}

TEST_F(TimeLimitTest, NewFigureIsDrawnOneColumnFurtherRight) {
  EmitAt({At(10, 1, 0)});
  EXPECT_EQ(Row(1).substr(60), "Time Remining:  28");
  EXPECT_EQ(door.call.minutesShown, " 28");
}

TEST_F(TimeLimitTest, ArrowKeysAddAndRemoveMinutesAtOnce) {
  std::string shownDuringWait;
  game = [&](Door& d) {
    d.ClearScreen();
    d.ReadLine();
    throw ProgramExit{0};
  };
  for (int i = 0; i < 3; ++i) console.press(SpecialKey(scan::kUp), 5);
  console.wakeAt(6);  // a look at the screen a second later
  door.WatchEndRequest([&] {
    if (console.now() == 6.0) shownDuringWait = Row(1).substr(60);
    return false;
  });
  link.feed("\r", 10);
  Run();
  EXPECT_EQ(door.call.callEndSec, At(10, 29, 0) + 180);
  EXPECT_EQ(shownDuringWait, "Time Remining:  31");
}

TEST_F(TimeLimitTest, RemovingMinutesBelowNowEndsTheCallAtTheNextOutput) {
  game = [](Door& d) {
    d.ClearScreen();
    d.ReadLine();
    ADD_FAILURE() << "the Enter's line end should have ended the call";
  };
  for (int i = 0; i < 30; ++i) console.press(SpecialKey(scan::kDown), 5);
  link.feed("\r", 10);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 10.0);
  std::string end = "\r\n" + kWhite + "* Time Limit Exceeded *\r";
  ASSERT_GE(link.sent.size(), end.size());
  EXPECT_EQ(link.sent.substr(link.sent.size() - end.size()), end);
}

TEST_F(TimeLimitTest, CallAcrossMidnightKeepsItsMinutesAndLimit) {
  console.setSecondsOfDay(static_cast<double>(At(23, 50, 0)));
  std::vector<std::string> sent = EmitAt({At(0, 5, 0), At(0, 16, 1), At(0, 19, 0), At(0, 19, 1)});
  EXPECT_EQ(sent, (std::vector<std::string>{"\r\n", Warning(2), Warning(0),
                                            "\r\n" + kWhite + "* Time Limit Exceeded *\r"}));
  EXPECT_EQ(door.call.callEndSec, 86400 + At(0, 19, 0));
}

TEST_F(TimeLimitTest, FigureAfterMidnightCountsFromTheCallsFirstDay) {
  console.setSecondsOfDay(static_cast<double>(At(23, 50, 0)));
  EmitAt({At(0, 5, 0)});
  EXPECT_EQ(door.call.minutesShown, " 14");
}

}  // namespace
}  // namespace zarvo
