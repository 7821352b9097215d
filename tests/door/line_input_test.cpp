// The line input: echo to both screens, erase, the length limit, stacked
// answers, the keyboard timeout and how the wait sleeps.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

class LineInputTest : public DoorTest {
 protected:
  // The lines that `count` ReadLine calls return, with the bytes the caller
  // received during each.
  std::vector<std::pair<std::string, std::string>> ReadLines(
      int count, const std::string& tail = "", TerminalSetting terminal = TerminalSetting::kCp437) {
    std::vector<std::pair<std::string, std::string>> lines;
    Door fresh(console, opener, files, [&](Door& d) {
      link.takeSent();
      for (int i = 0; i < count; ++i) {
        std::string line = d.ReadLine();
        lines.emplace_back(line, link.takeSent());
      }
      throw ProgramExit{0};
    });
    fresh.terminalSetting = terminal;
    fresh.Run(tail);
    return lines;
  }
  using Lines = std::vector<std::pair<std::string, std::string>>;
};

TEST_F(LineInputTest, KeysAreEchoedAndEnterEndsTheLineWithCrLf) {
  link.feed("abc\r");
  EXPECT_EQ(ReadLines(1), (Lines{{"abc", "abc\r\n"}}));
}

TEST_F(LineInputTest, StackedAnswersAreTakenOneLineAtATimeAndEchoed) {
  struct Case {
    std::string typed;
    Lines lines;
  };
  for (const Case& c : std::vector<Case>{
           {"a;b;c\r", {{"a", "a;b;c\r\n"}, {"b", "b\r\n"}, {"c", "c\r\n"}}},
           {"x;\r", {{"x", "x;\r\n"}, {"", "\r\n"}}},
           {";y\r", {{"", ";y\r\n"}, {"y", "y\r\n"}}}}) {
    SCOPED_TRACE(c.typed);
    // The line typed next is read as typed: nothing stacked is left over.
    link.feed(c.typed + "next\r");
    Lines expected = c.lines;
    expected.emplace_back("next", "next\r\n");
    EXPECT_EQ(ReadLines(static_cast<int>(expected.size())), expected);
  }
}

TEST_F(LineInputTest, BackspaceErasesOnBothScreensAndNothingOnAnEmptyLine) {
  link.feed("\b\aab\bc\r");
  EXPECT_EQ(ReadLines(1), (Lines{{"ac", "ab\b \bc\r\n"}}));
}

TEST_F(LineInputTest, LocalKeysAreEchoedAndErasedOnTheLocalScreen) {
  console.type("ab\bc\r");
  EXPECT_EQ(ReadLines(1, "LOCAL"), (Lines{{"ac", ""}}));
  EXPECT_EQ(Row(2), "ac");
}

TEST_F(LineInputTest, ControlCodesAreRejectedAndHighCodesTakenLikeLetters) {
  link.feed(std::string("\0\x1b\t\n\x80\xff!\r", 8));
  EXPECT_EQ(ReadLines(1), (Lines{{"\x80\xff!", "\x80\xff!\r\n"}}));
}

TEST_F(LineInputTest, DelErasesAndEscapeSequencesAreTakenOutWholeInEveryMode) {
  struct Case {
    TerminalSetting terminal;
    std::string typed, line, echo;
  };
  const auto cp437 = TerminalSetting::kCp437, utf8 = TerminalSetting::kUtf8;
  for (const Case& c : std::vector<Case>{
           {cp437, "19\x7f" "7\r", "17", "19\b \b7\r\n"},     // Backspace of a Linux terminal
           {cp437, "\x7f\x7f" "a\r", "a", "a\r\n"},           // nothing to erase
           {cp437, "1\x1b[A2\x1b[D3\r", "123", "123\r\n"},     // cursor keys
           {cp437, "\x1b[15~\x1b[1;5C4\r", "4", "4\r\n"},       // F5, Ctrl+Right
           {cp437, "\x1bOP\x1bOx5\r", "5", "5\r\n"},            // Esc O and one byte
           {cp437, "\x1bxy\r", "xy", "xy\r\n"},                 // a lone Esc
           {cp437, "\x1b[12\r", "", "\r\n"},                    // Enter ends a broken sequence
           // A BBS that converts the door's output passes its UTF-8 caller's
           // typing through: a whole character is one key in code page 437 too.
           {cp437, "caf\xc3\xa9 \xc2\xbd\r", "caf\x82 \xab", "caf\x82 \xab\r\n"},
           {cp437, "\xc3" "1\xc3\r", "\xc3" "1\xc3", "\xc3" "1\xc3\r\n"},  // typed \u251c, none lost
           {cp437, "42\x1b[[A\x1b[[B\x1b[[C\x1b[[E\r", "42", "42\r\n"},  // the Linux console's F keys
           {utf8, "\xc3\xa9t\xc3\xa9\r", "\x82t\x82", "\xc3\xa9t\xc3\xa9\r\n"},
           {utf8, "\xe2\x96\x91\xe2\x82\xac!\r", "\xb0!", "\xe2\x96\x91!\r\n"},  // a shade; no euro
           {utf8, "a\xc3\xa9\x7f\r", "a", "a\xc3\xa9\b \b\r\n"},  // one erase for one character
           {utf8, "\x1b[A\xce\xb1\x1bOB\r", "\xe0", "\xce\xb1\r\n"},
       }) {
    SCOPED_TRACE(c.typed);
    link.feed(c.typed);
    EXPECT_EQ(ReadLines(1, "", c.terminal), (Lines{{c.line, c.echo}}));
  }
}

TEST_F(LineInputTest, AUtf8CharacterCountsAsOneOfThe255) {
  std::string typed;
  for (int i = 0; i < 300; ++i) typed += "\xe2\x95\x90";
  link.feed(typed + "\r");
  auto lines = ReadLines(1, "", TerminalSetting::kUtf8);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, std::string(255, '\xcd'));
  EXPECT_EQ(lines[0].second, typed.substr(0, 255 * 3) + "\r\n");
}

TEST_F(LineInputTest, LineFeedAfterEnterWaitsAndIsIgnoredByTheNextLine) {
  link.feed("one\r\ntwo\r\n");
  EXPECT_EQ(ReadLines(2), (Lines{{"one", "one\r\n"}, {"two", "two\r\n"}}));
  EXPECT_TRUE(link.hasInput());
}

TEST_F(LineInputTest, The256thKeyIsNeitherEchoedNorStored) {
  std::string longLine(300, 'k');
  link.feed(longLine + "\r");
  auto lines = ReadLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, std::string(255, 'k'));
  EXPECT_EQ(lines[0].second, std::string(255, 'k') + "\r\n");
}

TEST_F(LineInputTest, FloodOfBytesStaysBounded) {
  link.feed(std::string(200000, 'z') + "\r");
  auto lines = ReadLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first.size(), 255u);
  EXPECT_EQ(lines[0].second.size(), 257u);
}

TEST_F(LineInputTest, LocalKeysWinOverTheCallersAndAreEchoedToBoth) {
  link.feed("remote\r");
  console.type("local\r");
  auto lines = ReadLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"local", "local\r\n"}));
  EXPECT_EQ(lines[1].first, "remote");
}

TEST_F(LineInputTest, LocalTestModeReadsOnlyTheLocalKeyboard) {
  console.type("hi\r");
  auto lines = ReadLines(1, "LOCAL");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, "hi");
  EXPECT_EQ(opener.opened, 0);
  EXPECT_EQ(Row(2), "hi");
}

TEST_F(LineInputTest, PromptPieceStaysOnTheLineOfTheAnswer) {
  link.feed("y\r");
  game = [this](Door& d) {
    link.takeSent();
    d.Say(Colour::kWhite, "Sure? ");
    d.ReadLine();
    EXPECT_EQ(link.takeSent(), kWhite + "Sure? y\r\n");
    throw ProgramExit{0};
  };
  Run();
}

// A waiting line input wakes only when something is due: with a local
// screen when the caller's minutes on row 1 change (30 minutes at 10:00:00,
// 29 from 10:00:01, 28 from 10:01:01, ...), headless not before its
// keyboard timeout (five minutes: due at 10:05:01).
TEST_F(LineInputTest, AWaitWakesWhenTheMinutesShownChangeOrTheTimeoutIsDue) {
  struct Case {
    const char* screen;
    bool localScreen, watched;
    std::vector<double> sleepsBegin;
  };
  const std::vector<double> everyMinute{0, 1, 61, 121, 181, 241};
  for (const Case& c : std::vector<Case>{{"local screen", true, false, everyMinute},
                                         {"headless, watched", false, true, everyMinute},
                                         {"headless", false, false, {0}}}) {
    SCOPED_TRACE(c.screen);
    FakeConsole pc;
    pc.terminal = c.localScreen;
    pc.watcherWaiting = c.watched;
    std::vector<double> wakes;
    pc.onSleep = [&] { wakes.push_back(pc.now()); };
    Door fresh(pc, opener, files, [](Door& d) { d.ReadLine(); });
    fresh.Run("");
    EXPECT_EQ(wakes, c.sleepsBegin);
    EXPECT_EQ(pc.now(), 301.0) << "the keyboard timeout at its second";
  }
}

// Begun at a fraction of a second, a door ends each wait at that fraction
// into the second that is due (nodes started apart wake apart).
TEST_F(LineInputTest, AWaitEndsAtTheCallsOwnFractionOfTheDueSecond) {
  FakeConsole pc(ClockReading{1992, 3, 7, 36000.5});
  std::vector<double> wakes;
  pc.onSleep = [&] { wakes.push_back(pc.now()); };
  Door fresh(pc, opener, files, [](Door& d) { d.ReadLine(); });
  fresh.Run("");
  ASSERT_GE(wakes.size(), 3u);
  EXPECT_NEAR(wakes[1], 0.95, 1e-6);   // 10:00:01.45: 29 minutes left
  EXPECT_NEAR(wakes[2], 60.95, 1e-6);  // 10:01:01.45
}

// The prompt and the echo of each key leave in one write each: the
// door's output is gathered until it waits.
TEST_F(LineInputTest, WhatTheDoorSaysBeforeAWaitLeavesInOneWrite) {
  link.feed("a", 5.0);
  link.feed("\r", 6.0);
  Door fresh(console, opener, files, [](Door& d) {
    d.ClearScreen();
    for (int line = 0; line < 20; ++line) {
      d.Say(Colour::kYellow, "A line of the screen");
      d.Emit();
    }
    d.Say(Colour::kWhite, "Your Whim ? ");
    d.ReadLine();
    throw ProgramExit{0};
  });
  fresh.Run("");
  ASSERT_GE(link.writes.size(), 2u);
  EXPECT_EQ(link.writes[0].find("\f"), 0u);
  EXPECT_NE(link.writes[0].find("Your Whim ? "), std::string::npos);
  EXPECT_EQ(link.writes[1], "a");
}

class KeyboardTimeoutTest : public DoorTest {
 protected:
  void SetTimeout(const std::string& minutes) {
    auto config = DefaultConfig();
    config[11] = minutes;
    dir.writeLines("DOOR.CFG", config);
  }
  // Runs a game that reads lines until the door ends; returns the seconds
  // from the start of the ReadLine to the end.
  double TimeToTimeout(const std::string& tail = "") {
    double started = 0;
    game = [&](Door& d) {
      started = console.now();
      for (;;) d.ReadLine();
    };
    EXPECT_EQ(Run(tail), 0);
    return console.now() - started;
  }
};

TEST_F(KeyboardTimeoutTest, NoLineWithinTheTimeoutEndsTheCallWithBellsAndItsLogLine) {
  SetTimeout("3");
  game = [this](Door& d) {
    link.takeSent();
    d.ReadLine();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 181.0);
  EXPECT_EQ(link.sent, "\f\r\n\r\n\r\n\a\r\n\a\r\n\a\r\n" + kWhite +
                           "No input in 3 minutes.  Returning to BBS...\r\n");
  EXPECT_EQ(dir.read("door.log"), DosText({" * Keyboard timeout at....: 10:03:01"}));
  EXPECT_EQ(link.dtrRaised, 1);
  EXPECT_EQ(opener.closed, 1);
}

TEST_F(KeyboardTimeoutTest, TypingWithoutEnterDoesNotMoveTheDeadline) {
  SetTimeout("3");
  for (int minute = 1; minute <= 3; ++minute) link.feed("a", 60.0 * minute - 1);
  EXPECT_EQ(TimeToTimeout(), 181.0);
  // The half-typed line is not sent a second time after the form feed.
  EXPECT_NE(link.sent.find("aaa\f"), std::string::npos);
  EXPECT_EQ(link.sent.find("\fa"), std::string::npos);
}

TEST_F(KeyboardTimeoutTest, EachLineHasItsOwnDeadline) {
  SetTimeout("1");
  link.feed("a\r", 50);
  EXPECT_EQ(TimeToTimeout(), 50.0 + 61.0);
}

TEST_F(KeyboardTimeoutTest, LocalTestModeWritesNoLogLine) {
  SetTimeout("1");
  EXPECT_EQ(TimeToTimeout("LOCAL"), 61.0);
  EXPECT_FALSE(dir.exists("door.log"));
  EXPECT_EQ(Row(7), "No input in 1 minutes.  Returning to BBS...");
}

TEST_F(KeyboardTimeoutTest, RestartedDeadlineGivesTheWaitingLineItsNewTime) {
  SetTimeout("1");
  // Stands in for a chat that ends 50 seconds into the wait.
  console.wakeAt(50);
  door.WatchEndRequest([this] {
    if (console.now() == 50.0) door.RestartInputDeadline(240);
    return false;
  });
  EXPECT_EQ(TimeToTimeout(), 50.0 + 241.0);
}

TEST_F(KeyboardTimeoutTest, DeadlineIsReachedAcrossMidnight) {
  console.setSecondsOfDay(86400 - 120);
  SetTimeout("5");
  EXPECT_EQ(TimeToTimeout(), 301.0);
  EXPECT_EQ(dir.read("door.log"), DosText({" * Keyboard timeout at....: 00:03:01"}));
}

}  // namespace
}  // namespace zarvo
