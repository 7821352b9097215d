// The sysop's keys as trapped events: where they are serviced, which keys
// are taken, the held key, and what F2, F3 and F10 do.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const std::string kRule78(78, '-');
const PcKey kF2 = SpecialKey(scan::kF2), kF3 = SpecialKey(scan::kF3), kF7 = SpecialKey(scan::kF7),
            kF10 = SpecialKey(scan::kF10), kUp = SpecialKey(scan::kUp);

class SysopKeysTest : public DoorTest {
 protected:
  // A game that waits for lines until the call ends.
  static void ReadForever(Door& d) {
    d.ClearScreen();
    for (;;) d.ReadLine();
  }
};

TEST_F(SysopKeysTest, F2ReturnsTheCallerWithACleanScreenAndNoLog) {
  for (const char* tail : {"", "LOCAL"}) {
    SCOPED_TRACE(tail);
    link.takeSent();
    console.press(kF2, console.now() + 4);
    std::string sentBefore;
    FakeConsole& pc = console;
    Door run(pc, opener, files, [&](Door& d) {
      d.ClearScreen();
      sentBefore = link.takeSent();
      for (;;) d.ReadLine();
    });
    EXPECT_EQ(run.Run(tail), 0);
    EXPECT_EQ(sentBefore, *tail ? "" : "\f\r\n");
    EXPECT_EQ(link.sent, *tail ? "" : "\f\r\n");
    EXPECT_EQ(Row(4), " ***** User returned to board.  No message sent  *****");
    EXPECT_EQ(console.screen().cell(4, 2).attr, MakeAttribute(15, 0));
    EXPECT_FALSE(dir.exists("door.log"));
  }
  EXPECT_EQ(link.dtrRaised, 1);
}

TEST_F(SysopKeysTest, F3LocksTheCallerOutForTheNextVisit) {
  console.press(kF3, 5);
  game = ReadForever;
  EXPECT_EQ(Run(), 0);
  // Found without regard to case: the list the door reads at start-up.
  EXPECT_EQ(dir.read("LOCKOUT.LST"), DosText({"JOHN DOE"}));
  EXPECT_EQ(dir.read("door.log"), DosText({" * User Locked out Online.: 10:00:05"}));
  std::string message = "\f\r\n\r\n\r\n" + kWhite + kRule78 + "\r\n\r\n" + kYellow +
                        "                  You have been locked out of this door.\r\n\r\n" +
                        kWhite + kRule78 + "\r\n";
  ASSERT_GE(link.sent.size(), message.size());
  EXPECT_EQ(link.sent.substr(link.sent.size() - message.size()), message);
  EXPECT_EQ(link.dtrRaised, 1);

  // The door's directory is the log directory, so the list is the same.
  FakeConsole pc;
  bool played = false;
  Door next(pc, opener, files, [&](Door& d) {
    played = true;
    d.ExitToBbs();
  });
  EXPECT_EQ(next.Run(""), 0);
  EXPECT_FALSE(played);
  EXPECT_TRUE(dir.exists("lockout.log"));
}

TEST_F(SysopKeysTest, F3TwiceInTwoCallsListsTheNameTwice) {
  dir.writeLines("LOCKOUT.LST", {});
  auto config = DefaultConfig();
  std::filesystem::create_directory(dir.path() + "/logs");
  config[8] = "LOGS\\";
  dir.writeLines("DOOR.CFG", config);
  for (int call = 0; call < 2; ++call) {
    FakeConsole pc;
    pc.attach(&link);
    pc.press(kF3, 1);
    Door run(pc, opener, files, ReadForever);
    EXPECT_EQ(run.Run(""), 0);
  }
  EXPECT_EQ(dir.read("logs/lockout.lst"), DosText({"JOHN DOE", "JOHN DOE"}));
}

TEST_F(SysopKeysTest, F3DoesNothingInLocalTestMode) {
  console.press(kF3, 1);
  console.type("\r", 2);
  game = [](Door& d) {
    d.ReadLine();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run("LOCAL"), 0);
  EXPECT_EQ(console.now(), 2.0);
  EXPECT_FALSE(dir.exists("lockout.lst"));
}

TEST_F(SysopKeysTest, SwallowedKeysAndTheChatKeyInLocalTestMode) {
  for (const char* tail : {"", "LOCAL"}) {
    SCOPED_TRACE(tail);
    std::vector<PcKey> taken;
    FakeConsole pc;
    pc.attach(&link);
    // In a remote call F7 opens the chat, which has tests of its own.
    for (PcKey key : {PcKey("\x03"), PcKey("a"), PcKey("\x13"), PcKey("\x10"), kF7, PcKey("b")})
      if (*tail || key != kF7) pc.press(key);
    Door run(pc, opener, files, [&](Door& d) {
      for (PcKey key = d.TakeLocalKey(); !key.empty(); key = d.TakeLocalKey()) taken.push_back(key);
      throw ProgramExit{0};
    });
    run.Run(tail);
    std::vector<PcKey> expected = {"a", "b"};
    if (*tail) expected.insert(expected.begin() + 1, kF7);
    EXPECT_EQ(taken, expected);
  }
}

TEST_F(SysopKeysTest, CallersBytesNeverActAsSysopKeys) {
  link.feed(std::string("\0<\0=\0H\0D\r", 9));
  game = [](Door& d) {
    EXPECT_EQ(d.ReadLine(), "<=HD");
    d.ExitToBbs();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(door.call.callEndSec, 36000 + 29 * 60);
  EXPECT_FALSE(dir.exists("lockout.lst"));
  EXPECT_EQ(console.shellsRun, 0);
}

TEST_F(SysopKeysTest, KeyPressedDuringAPauseActsRightAfterIt) {
  console.press(kF2, 1);
  game = [](Door& d) {
    d.DelaySeconds(5);
    ADD_FAILURE() << "F2 should have ended the call right after the pause";
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 5.0);
}

TEST_F(SysopKeysTest, ShellLeavesTheCallerWaitingAndReturnsToTheInterruptedLine) {
  std::string shellRow;
  std::uint8_t shellAttr = 0;
  std::string sentBeforeShell;
  console.onShell = [&] {
    shellRow = Row(2);
    shellAttr = console.screen().cell(2, 22).attr;
    sentBeforeShell = link.takeSent();
    link.feed("typed during the shell\r");
  };
  console.press(kF10, 3);
  game = [this](Door& d) {
    d.shown.doorName = "The Zarvo";
    d.ClearScreen();
    link.takeSent();
    EXPECT_EQ(d.ReadLine(), "typed during the shell");
    d.ExitToBbs();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.shellsRun, 1);
  EXPECT_EQ(shellRow, std::string(21, ' ') + " Type EXIT to return to The Zarvo");
  EXPECT_EQ(shellAttr, MakeAttribute(14, 1));
  EXPECT_EQ(sentBeforeShell,
            "\f\r\n\r\n\r\n" + kYellow + "Sysop has dropped to DOS.  Please wait...\r\n");
  EXPECT_EQ(link.sent.rfind("\f\r\n\r\n" + kWhite +
                                "Sysop has returned from DOS.  Press ENTER to Continue...\r\n \r\n"
                                "typed during the shell\r\n",
                            0),
            0u);
}

TEST_F(SysopKeysTest, ShellKeepsTheClockRunningAndTheDeadline) {
  auto config = DefaultConfig();
  config[11] = "1";
  dir.writeLines("DOOR.CFG", config);
  console.onShell = [this] { console.advance(120); };
  console.press(kF10, 3);
  game = ReadForever;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 123.0);
  EXPECT_NE(link.sent.find("No input in 1 minutes."), std::string::npos);
}

TEST_F(SysopKeysTest, CallerWhoHangsUpDuringTheShellIsLostAfterIt) {
  console.onShell = [this] { link.hangUp(); };
  console.press(kF10, 3);
  game = ReadForever;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.read("door.log"), DosText({" *** Lost Carrier! ***....: 10:00:03"}));
}

TEST_F(SysopKeysTest, HandlersOwnKeyIsHeldUntilItReturnsWhileOtherKeysActInside) {
  long endDuringSecondShell = 0;
  console.onShell = [&] {
    if (console.shellsRun == 1) {
      console.press(kF10);
      console.press(kUp);
    } else {
      endDuringSecondShell = door.call.callEndSec;
    }
  };
  console.press(kF10, 3);
  link.feed("\r", 10);
  game = [](Door& d) {
    d.ReadLine();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.shellsRun, 2);
  EXPECT_EQ(endDuringSecondShell, 36000 + 30 * 60);
}

}  // namespace
}  // namespace zarvo
