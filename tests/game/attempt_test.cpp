// Dialling attempts: the attempt screen, judging, the stethoscope, the
// test by value, the play-again question, the alarm and the scrambler.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "platform/fake/fake_random.h"
#include "platform/pc_key.h"
#include "tests/game/game_call.h"
#include "tests/game/records.h"

namespace zarvo {
namespace {

// Whether the caller's bytes hold the text (ESC written as "^[").
::testing::AssertionResult Holds(const std::string& bytes, std::string text) {
  for (std::size_t at; (at = text.find("^[")) != std::string::npos;) text.replace(at, 2, "\x1b");
  if (bytes.find(text) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing: " << text;
}

class Attempt : public ::testing::TestWithParam<Graphics> {
 protected:
  Installation installation;
};

TEST_P(Attempt, BoxKeepsTheLastEntriesAndMessagesReplaceBadOnes) {
  Call call(installation, CallerWith(GetParam()));
  EXPECT_EQ(call.play("P\r12\r35\r56\ryes\r\ra\r\r100\rn\rQ\r"), 0);
  auto screens = call.screens();
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_TRUE(SameScreen(screens[1], Golden("attempt_first", GetParam())));
  EXPECT_TRUE(SameScreen(screens[2], Golden("attempt_second", GetParam())));
  EXPECT_TRUE(SameScreen(screens[4], Golden("quit", GetParam())));
  auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0][3], NoticeLine("Number of Attempts:  2"));
  EXPECT_EQ(notices[0][4], NoticeLine(""));
}

INSTANTIATE_TEST_SUITE_P(Graphics, Attempt, ::testing::Values(Graphics::kAnsi, Graphics::kPlain),
                         GraphicsName);

TEST(AttemptStethoscope, ABrokenOneHearsNothing) {
  Installation installation;
  installation.setSettings({"12", "34", "56", "Gold Bars", "yes", "N", "3"});
  Call call(installation);
  EXPECT_EQ(call.play("P\r12\r35\r56\rN\rQ\r"), 0);
  const std::string attempt = call.screens().at(1);
  EXPECT_TRUE(Holds(attempt, "    Your Stethoscope is: ^[[1;37;40mBroke...\r\n"));
  EXPECT_TRUE(Holds(attempt, " Dialing Right...: ^[[1;36;40m12\r\n"));
  EXPECT_TRUE(Holds(attempt, " Dialing Left....: ^[[1;36;40m35\r\n"));
  EXPECT_TRUE(Holds(attempt, " Dialing Right...: ^[[1;36;40m56\r\n"));
  EXPECT_EQ(attempt.find("Click"), std::string::npos);
}

TEST(AttemptTest, EntriesCountByTheirValue) {
  struct Case {
    const char* typed;
    bool opens;
  } cases[] = {
      {"12X\r34\r56.0\r", true},     {"12\r34\r56\r", true},   {" 12\r+34\r56.00\r", true},
      {"12;34;56\r", true},          {"12\r34\r57\r", false},  {"12.5\r34\r56\r", false},
      {"12\r34\rX56\r", false},
  };
  for (const Case& c : cases) {
    Installation installation;
    Call call(installation);
    EXPECT_EQ(call.play(std::string("P\r") + c.typed + "N\rQ\r"), 0);
    auto screens = call.screens();
    ASSERT_GE(screens.size(), 3u) << c.typed;
    bool opened = screens[2].find("OPEN!!") != std::string::npos;
    EXPECT_EQ(opened, c.opens) << c.typed;
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), c.opens ? "OPEN\r\n" : "CLOSED\r\n") << c.typed;
  }
}

TEST(AttemptTest, StackedEntriesAnswerTheThreeDials) {
  Installation installation;
  Call call(installation);
  EXPECT_EQ(call.play("P\r12;34;56\r\r"), 0);
  const std::string attempt = call.screens().at(1);
  EXPECT_TRUE(Holds(attempt, " Dial Right to^[[1;37;40m...: 12;34;56\r\n"
                             "^[[1;36;40m Dial Left to^[[1;37;40m....: 34\r\n"
                             "^[[1;36;40m Dial Right to^[[1;37;40m...: 56\r\n"));
  EXPECT_TRUE(Holds(attempt, " Dialing Right...: ^[[1;36;40m56 - Click! Got it!\r\n"));
}

// The Linux console's F1 to F5 (also qodem's and PuTTY's "Linux" keys) send
// Esc [ [ and a letter; they type nothing into a dial.
TEST(AttemptTest, LinuxConsoleFunctionKeysTypeNothingIntoADial) {
  const std::string f1 = "\x1b[[A", f2 = "\x1b[[B", f3 = "\x1b[[C", f5 = "\x1b[[E";
  Installation installation;
  Call call(installation);
  EXPECT_EQ(call.play("P\r12" + f1 + f2 + f3 + f5 + "\r34\r5" + f1 + "6\rN\rQ\r"), 0);
  const std::string attempt = call.screens().at(1);
  EXPECT_TRUE(Holds(attempt, " Dialing Right...: ^[[1;36;40m12 - Click! Got it!\r\n"));
  EXPECT_TRUE(Holds(attempt, " Dialing Right...: ^[[1;36;40m56 - Click! Got it!\r\n"));
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "OPEN\r\n");
}

TEST(AttemptTest, DialledLinesPauseBeforeTheSafeOpens) {
  Installation installation;
  Call call(installation);
  // Nothing else waits: all the caller's keys are there at once.
  EXPECT_EQ(call.play("P\r12\r34\r56\r\r"), 0);
  EXPECT_GE(call.console.now(), 7.0);
  EXPECT_LT(call.console.now(), 8.0);
}

TEST(AttemptTest, EachDiallingLineHoldsForTwoSecondsAndTheLastForOneMore) {
  // The sysop's F2 is answered only once a pause is over, so the moment it is
  // pressed shows which lines had gone out before the pause it fell into.
  struct Case {
    double pressedAt;
    std::size_t diallingLines;
    bool openedScreen;
  } cases[] = {{1.5, 1, false}, {3.5, 2, false}, {5.5, 3, false}, {6.5, 3, false}, {7.5, 3, true}};
  for (const Case& c : cases) {
    Installation installation;
    Call call(installation);
    call.console.press(SpecialKey(scan::kF2), c.pressedAt);
    EXPECT_EQ(call.play("P\r12\r34\r56\r"), 0);
    std::size_t lines = 0;
    for (std::size_t at = call.link.sent.find(" Dialing "); at != std::string::npos;
         at = call.link.sent.find(" Dialing ", at + 1))
      ++lines;
    EXPECT_EQ(lines, c.diallingLines) << "F2 at " << c.pressedAt;
    EXPECT_EQ(call.link.sent.find("The Zarvo is now...") != std::string::npos, c.openedScreen)
        << "F2 at " << c.pressedAt;
  }
}

TEST(AttemptTest, PlayAgainRepeatsUntilYesNoOrEnter) {
  Installation installation;
  Call call(installation);
  EXPECT_EQ(call.play("P\r1\r1\r1\rmaybe\rYES\ry\r1\r1\r1\rN\rQ\r"), 0);
  auto screens = call.screens();
  ASSERT_EQ(screens.size(), 5u);
  const std::string question = " - Play again?";
  std::size_t asked = 0;
  for (std::size_t at = screens[1].find(question); at != std::string::npos;
       at = screens[1].find(question, at + 1))
    ++asked;
  EXPECT_EQ(asked, 3u);
  EXPECT_TRUE(Holds(screens[2], "[2]"));
}

TEST(AttemptAlarm, LimitThreeStopsTheFourthAttempt) {
  struct Case {
    const char* after;  // what follows the third failed attempt
    std::size_t screens;
  } cases[] = {{"Y\r", 5}, {"\r", 5}, {"N\rP\r", 6}};
  for (const Case& c : cases) {
    Installation installation;
    Call call(installation);
    const std::string fail = "1\r1\r1\r";
    EXPECT_EQ(call.play("P\r" + fail + "Y\r" + fail + "Y\r" + fail + c.after + "\r"), 0);
    auto screens = call.screens();
    ASSERT_EQ(screens.size(), c.screens) << c.after;
    EXPECT_TRUE(SameScreen(screens.back(), Golden("alarm_notice", Graphics::kAnsi))) << c.after;
    auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0][3], NoticeLine("Number of Attempts:  3"));
    EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), "JOHN DOE\r\n");
  }
}

TEST(AttemptAlarm, LimitZeroLetsNoAttemptStart) {
  Installation installation;
  installation.setSettings({"12", "34", "56", "Gold Bars", "Y", "N", "0"});
  Call call(installation);
  EXPECT_EQ(call.play("P\r\r"), 0);
  auto screens = call.screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(Holds(screens[1], " allow only ^[[1;33;40m 0\r\n"));
  EXPECT_EQ(screens[1].find("Dial Right"), std::string::npos);
  auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0][3], NoticeLine("Number of Attempts:  0"));
}

// The combination of one visit, as the sysop's row 1 shows it; the notice of
// the failed visit gives the same one.
std::string PlayedCombination(Call& call, const Installation& installation) {
  EXPECT_EQ(call.play("P\r99\r99\r99\rN\rQ\r"), 0);
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "CLOSED\r\n");
  std::string row = call.console.screen().rowText(1);
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(std::sscanf(row.c_str(), " Combination: [%d] [%d] [%d]", &a, &b, &c), 3) << row;
  char combination[64];
  std::snprintf(combination, sizeof combination, "The Real Combination was:  %d  %d  %d", a, b, c);
  auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
  EXPECT_FALSE(notices.empty());
  if (!notices.empty()) {
    EXPECT_EQ(notices.back()[4], NoticeLine(combination));
  }
  return combination;
}

TEST(AttemptScrambler, EachVisitPlaysTheCombinationItsSourceDrew) {
  Installation installation;
  installation.setSettings({"99", "99", "99", "Gold Bars", "N", "Y", "3"});
  FakeRandomSource random({11, 97, 98 + 40});
  Call call(installation);
  call.random = &random;
  EXPECT_EQ(PlayedCombination(call, installation), "The Real Combination was:  12  98  41");
  EXPECT_EQ(installation.dir.read("ZARVO.DAT"), "99\r\n99\r\n99\r\nGold Bars\r\nN\r\nY\r\n3\r\n");
}

// Visits in the same second of the same day: the clock tells nothing of the
// combination the system's source draws.
TEST(AttemptScrambler, VisitsAtTheSameMomentDrawDifferentCombinations) {
  Installation installation;
  installation.setSettings({"99", "99", "99", "Gold Bars", "N", "Y", "3"});
  std::set<std::string> combinations;
  for (int visit = 0; visit < 3; ++visit) {
    Call call(installation, Caller{}, ClockReading{1992, 3, 7, 36000.0});
    combinations.insert(PlayedCombination(call, installation));
  }
  EXPECT_EQ(combinations.size(), 3u);
}

}  // namespace
}  // namespace zarvo
