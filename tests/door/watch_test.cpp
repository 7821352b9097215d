// A headless door watched (zarvo30 --watch) on the fake platform: the
// watcher's copy of the local screen is the screen the door drew at every
// wait, and the watcher's keys are the sysop's keys with their usual effects.
#include "platform/watch_stream.h"
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const PcKey kF3 = SpecialKey(scan::kF3), kF7 = SpecialKey(scan::kF7), kF10 = SpecialKey(scan::kF10),
            kUp = SpecialKey(scan::kUp), kEsc = PcKey(1, '\x1b');

// The watcher's end of the stream: its copy of the screen and what it was told.
struct Watcher {
  watch::MessageReader reader;
  std::size_t read = 0;
  CellScreen copy;
  std::optional<watch::CallSummary> call;
  std::string ending;

  void follow(const std::string& stream) {
    reader.feed(std::string_view(stream).substr(read));
    read = stream.size();
    while (std::optional<watch::Message> message = reader.next()) {
      if (message->type == watch::MessageType::kCall) {
        call = watch::DecodeCall(message->payload);
      } else if (message->type == watch::MessageType::kEnded) {
        ending = message->payload;
      } else {
        ASSERT_TRUE(watch::ApplyToScreen(*message, copy));
      }
    }
    ASSERT_FALSE(reader.broken());
  }
};

class WatchTest : public DoorTest {
 protected:
  WatchTest() {
    console.terminal = false;
    console.watcherWaiting = true;
  }
  // A game that reads lines until the call ends.
  static void ReadForever(Door& d) {
    d.ClearScreen();
    d.DrawSysopLines();
    for (;;) {
      d.Say(Colour::kYellow, "Your Whim ?");
      d.ReadLine();
    }
  }
  // Follows the stream at every wait, checking the copy against the model.
  void CompareAtEveryWait() {
    console.onSleep = [this] {
      watcher.follow(console.watchStream);
      const CellScreen& model = console.screen();
      for (int row = 1; row <= CellScreen::kRows; ++row)
        ASSERT_EQ(watcher.copy.rowText(row), model.rowText(row)) << "row " << row << " at " << console.now();
      for (int row = 1; row <= CellScreen::kRows; ++row)
        for (int col = 1; col <= CellScreen::kCols; ++col)
          ASSERT_EQ(watcher.copy.cell(row, col).attr, model.cell(row, col).attr);
      EXPECT_EQ(watcher.copy.cursorRow(), model.cursorRow());
      EXPECT_EQ(watcher.copy.cursorVisible(), model.cursorVisible());
      ++comparisons;
    };
  }
  std::string CopyRow(int row) const {
    std::string text = watcher.copy.rowText(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  Watcher watcher;
  int comparisons = 0;
};

TEST_F(WatchTest, TheWatcherSeesTheLocalScreenAtEveryWait) {
  CompareAtEveryWait();
  game = ReadForever;
  link.feed("pla", 1);
  link.feed("\b\by\r", 2);
  console.watcherPress(kUp, 3);       // row 1's minutes change
  console.watcherPress(kF7, 4);       // the chat's window and banner
  link.feed("hello", 5);
  console.watcherPress(kEsc, 6);
  link.feed("\r", 7);
  link.hangUp(8);
  EXPECT_EQ(Run(), 0);
  EXPECT_GE(comparisons, 8);
  watcher.follow(console.watchStream);
  EXPECT_EQ(watcher.ending, "the caller hung up (carrier lost)");
  EXPECT_NE(CopyRow(6).find("Carrier Lost! - Returning to Test Board BBS"), std::string::npos)
      << "the last screen reaches the watcher before the end";
  ASSERT_TRUE(watcher.call);
  EXPECT_EQ(watcher.call->caller, "JOHN DOE");
  EXPECT_EQ(watcher.call->minutesLeft, 29);
}

TEST_F(WatchTest, F7FromTheWatcherOpensTheChatOnBothSides) {
  CompareAtEveryWait();
  game = ReadForever;
  console.watcherPress(kF7, 2);
  link.feed("hi", 3);
  console.watcherPress("y", 4);
  console.watcherPress("o", 4);
  std::string rowsInChat;
  console.wakeAt(5);  // a look at the chat while it runs
  door.WatchEndRequest([&] {
    if (console.now() == 5 && rowsInChat.empty()) rowsInChat = CopyRow(3) + "|" + CopyRow(6);
    return false;
  });
  console.watcherPress(kEsc, 6);
  link.feed("\r", 7);
  console.press(SpecialKey(scan::kF2), 8);
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(link.sent.find("\f\r\nCHAT now active...\r\n"), std::string::npos);
  EXPECT_NE(link.sent.find(kCyan + "h" + kCyan + "i" + kWhite + "y" + kWhite + "o"), std::string::npos)
      << "the caller's typing and the watcher's, each in its colour";
  EXPECT_NE(link.sent.find("End CHAT Mode........  Press [ENTER] to continue..."), std::string::npos);
  EXPECT_EQ(rowsInChat, "              [Chat now active!  System Operator press ESC to end]|hiyo");
  watcher.follow(console.watchStream);
  EXPECT_EQ(watcher.ending, "the sysop sent the caller back to the BBS (F2)");
}

TEST_F(WatchTest, F3FromTheWatcherLocksTheCallerOutAsTheLocalKeyDoes) {
  game = ReadForever;
  console.watcherPress(kF3, 5);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.read("LOCKOUT.LST"), DosText({"JOHN DOE"}));
  EXPECT_EQ(dir.read("door.log"), DosText({" * User Locked out Online.: 10:00:05"}));
  EXPECT_NE(link.sent.find("You have been locked out of this door."), std::string::npos);
  watcher.follow(console.watchStream);
  EXPECT_EQ(watcher.ending, "the sysop locked the caller out (F3)");
}

TEST_F(WatchTest, F10FromTheWatcherNeverRunsTheShell) {
  game = ReadForever;
  console.watcherPress(kF10, 2);
  link.feed("\r", 3);
  link.hangUp(4);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(link.sent.find("Sysop has dropped to DOS."), std::string::npos);
  EXPECT_EQ(console.shellsRun, 0);
}

TEST_F(WatchTest, OnlyAHeadlessRemoteCallIsOffered) {
  auto doorSys = DoorSysLines({});
  doorSys[3] = "7";
  dir.writeLines("DOOR.SYS", doorSys);
  struct Case {
    const char* tail;
    bool terminal;
    bool offered;
  } cases[] = {{"", false, true}, {"", true, false}, {"LOCAL", false, false}};
  for (const Case& c : cases) {
    FakeConsole pc;
    pc.attach(&link);
    pc.terminal = c.terminal;
    std::optional<watch::CallSummary> call;
    Door run(pc, opener, files, [&](Door& d) {
      if (pc.describeCall) call = pc.describeCall();
      d.ExitToBbs();
    });
    EXPECT_EQ(run.Run(c.tail), 0);
    EXPECT_EQ(pc.offered, c.offered) << c.tail << " terminal " << c.terminal;
    if (!c.offered) continue;
    ASSERT_TRUE(call);
    EXPECT_EQ(call->node, "7");
    EXPECT_EQ(call->caller, "JOHN DOE");
    EXPECT_EQ(call->minutesLeft, 29);
    EXPECT_EQ(pc.watchEnding, "the caller went back to the BBS");
  }
}

}  // namespace
}  // namespace zarvo
