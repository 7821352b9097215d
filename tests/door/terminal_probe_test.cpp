// ZARVO_TERMINAL=auto played against scripted terminals on the fake line:
// what the door asks, how long it waits, what it picks, and that the
// answers never reach a line.
#include <algorithm>
#include <string>

#include "door/terminal_probe.h"
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

class TerminalProbeTest : public DoorTest {
 protected:
  TerminalProbeTest() {
    door.terminalSetting = TerminalSetting::kAuto;
    game = [this](Door& d) {
      startedAt = console.now();
      beforeFirstScreen = link.takeSent();
      picked = d.callerTerminal();
      d.ClearScreen();
      d.Say(Colour::kWhite, "\xC9\xCD\xBB ");
      line = d.ReadLine();
      firstScreen = link.takeSent();
      d.ExitToBbs();
    };
  }
  // Runs a call whose terminal answers `answers` at `at` seconds and whose
  // caller then types "ok" and Enter.
  void Call(const std::string& answers, double at, double typedAt = 2.0) {
    if (!answers.empty()) link.feed(answers, at);
    link.feed("ok\r", typedAt);
    EXPECT_EQ(Run(), 0);
  }

  double startedAt = -1;
  std::string beforeFirstScreen, firstScreen, line = "unread";
  CallerTerminal picked{.utf8 = true, .clearAfterFormFeed = true};
};

// The first screen: its clear, then a piece of double box drawing in white
// and the answer.
const std::string kCp437Screen = "\f\r\n" + kWhite + "\xC9\xCD\xBB ok\r\n";
const std::string kUtf8Screen = "\f\r\n" + kWhite + "\u2554\u2550\u2557 ok\r\n";
const std::string kAsked = std::string(kProbeQuestions) + std::string(kProbeErase);

TEST_F(TerminalProbeTest, AnAnsiBbsTerminalKeepsTodaysBytes) {
  // The form feed cleared (row 1); the three bytes took three columns.
  Call("\x1b[1;1R\x1b[1;4R", 0.05);
  EXPECT_EQ(beforeFirstScreen, kAsked);
  EXPECT_EQ(picked, CallerTerminal{});
  EXPECT_LT(startedAt, 0.1);
  EXPECT_EQ(firstScreen, kCp437Screen);
  EXPECT_EQ(line, "ok");
}

TEST_F(TerminalProbeTest, AnXtermLikeTerminalGetsUtf8AndAClearAfterEachFormFeed) {
  // The form feed only moved the cursor down; the character took one column.
  link.feed("\x1b[3;1R", 0.02);
  Call("\x1b[3;2R", 0.03);
  EXPECT_EQ(beforeFirstScreen, kAsked);
  EXPECT_EQ(picked, (CallerTerminal{.utf8 = true, .clearAfterFormFeed = true}));
  EXPECT_EQ(firstScreen, "\f\x1b[H\x1b[2J" + kUtf8Screen.substr(1));
  EXPECT_EQ(line, "ok");
}

TEST_F(TerminalProbeTest, ASilentTerminalCostsOneSecondAndKeepsTodaysBytes) {
  Call("", 0);
  EXPECT_EQ(beforeFirstScreen, kAsked);
  EXPECT_EQ(picked, CallerTerminal{});
  EXPECT_DOUBLE_EQ(startedAt, kProbeSeconds);
  EXPECT_LE(console.sleeps, 5);  // slept on the line, never spun
  EXPECT_EQ(firstScreen, kCp437Screen);
  EXPECT_EQ(line, "ok");
}

TEST_F(TerminalProbeTest, AnswersAfterTheSecondAreTakenOutAtTheLineInput) {
  Call("\x1b[3;1R\x1b[3;2R", 1.5);
  EXPECT_EQ(picked, CallerTerminal{});
  EXPECT_EQ(firstScreen, kCp437Screen);
  EXPECT_EQ(line, "ok");
}

TEST_F(TerminalProbeTest, NoQuestionInPlainMode) {
  dir.writeLines("DOOR.SYS", DoorSysLines({.graphics = "NG"}));
  Call("\x1b[3;1R\x1b[3;2R", 0.05);
  EXPECT_EQ(beforeFirstScreen, "");
  EXPECT_EQ(picked, CallerTerminal{});
  EXPECT_EQ(line, "ok");
}

TEST_F(TerminalProbeTest, NoQuestionInLocalTestMode) {
  console.type("hi\r");
  EXPECT_EQ(Run("LOCAL"), 0);
  EXPECT_EQ(link.sent, "");
  EXPECT_EQ(picked, CallerTerminal{});
  EXPECT_EQ(line, "hi");
}

// The utf8 setting, for comparison: no question, the clear in ANSI mode only.
TEST_F(TerminalProbeTest, Utf8IsTakenAsSetAndClearsInAnsiModeOnly) {
  door.terminalSetting = TerminalSetting::kUtf8;
  Call("", 0, 0.5);
  EXPECT_EQ(beforeFirstScreen, "");
  EXPECT_EQ(picked, (CallerTerminal{.utf8 = true, .clearAfterFormFeed = true}));
}

TEST_F(TerminalProbeTest, Utf8InPlainModeSendsNoClear) {
  door.terminalSetting = TerminalSetting::kUtf8;
  dir.writeLines("DOOR.SYS", DoorSysLines({.graphics = "NG"}));
  Call("", 0, 0.5);
  EXPECT_EQ(picked, CallerTerminal{.utf8 = true});
  EXPECT_EQ(firstScreen, "\f\r\n\u2554\u2550\u2557 ok\r\n");
}

TEST_F(TerminalProbeTest, Utf8ClearsTheChatsAndTheSysopKeysScreensToo) {
  door.terminalSetting = TerminalSetting::kUtf8;
  console.press(SpecialKey(scan::kF7), 0.5);
  console.press(PcKey("\x1b"), 1);  // the chat ends
  console.press(SpecialKey(scan::kF2), 1.5);
  EXPECT_EQ(Run(), 0);
  const std::string& sent = link.sent;
  const std::string clear = "\f\x1b[H\x1b[2J";
  EXPECT_NE(sent.find(clear + "\r\nCHAT now active..."), std::string::npos);
  std::size_t clears = 0;
  for (std::size_t at = sent.find(clear); at != std::string::npos; at = sent.find(clear, at + 1)) ++clears;
  // The first screen's, the chat's and F2's: each form feed has its clear.
  EXPECT_EQ(clears, 3u);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\f'), 3);
}

}  // namespace
}  // namespace zarvo
