// The logs and the ways a call ends: normal return, lock-out, lost carrier,
// and a log that cannot be written.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const std::string kRule75(75, '-');
const std::string kRule78(78, '-');

std::string LockOutMessage() {
  return "\r\n\r\n" + kWhite + kRule78 + "\r\n\r\n" + kYellow +
         "                  You have been locked out of this door.\r\n\r\n" + kWhite + kRule78 +
         "\r\n";
}

using ExitsTest = DoorTest;

TEST_F(ExitsTest, NormalCallLeavesAnEightLineBlockAndReturnsTheCallerOnALiveLine) {
  game = [this](Door& d) {
    d.shown.doorName = "The Zarvo";
    d.LogCallStart();
    console.advance(125);
    d.LogNormalExit();
    link.takeSent();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.read("door.log"),
            DosText({kRule75, " * JOHN DOE", " * Calling from...........: SPRINGFIELD",
                     " * Name of Door...........: The Zarvo", " * Entered on.............: 03-07-1992",
                     " * Time entered...........: 10:00:00", " * Baud rate..............: 2400",
                     " * Normal door exit.......: 10:02:05"}));
  EXPECT_EQ(link.sent, "\r\n" + kWhite + " Now Returning to Test Board BBS. . . .\r\n");
  EXPECT_EQ(link.dtrRaised, 1);
  EXPECT_EQ(opener.closed, 1);
}

TEST_F(ExitsTest, LocalCallWritesNoDoorLog) {
  game = [](Door& d) {
    d.LogCallStart();
    d.LogNormalExit();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run("LOCAL"), 0);
  EXPECT_FALSE(dir.exists("door.log"));
}

TEST_F(ExitsTest, LockedOutCallerSeesTheMessageOnAClearedScreenAndIsLogged) {
  dir.writeLines("LOCKOUT.LST", {"JOHN DOE"});
  console.advance(3);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(link.sent, "\f\r\n" + LockOutMessage());
  auto block = [](const std::string& time) {
    return DosText({kRule75, " * JOHN DOE - Previously locked out of door...",
                    " * Lock out message sent..: " + time});
  };
  EXPECT_EQ(dir.read("lockout.log"), block("10:00:03"));
  EXPECT_EQ(link.dtrRaised, 1);
  EXPECT_FALSE(dir.exists("door.log"));

  FakeConsole pc;
  Door again(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
  EXPECT_EQ(again.Run(""), 0);
  EXPECT_EQ(dir.read("lockout.log"), block("10:00:03") + block("10:00:00"));
}

TEST_F(ExitsTest, HangUpAtAPromptIsTheLostCarrierExitAtOnce) {
  link.hangUp(5);
  game = [this](Door& d) {
    d.ClearScreen();
    link.takeSent();
    d.ReadLine();
    ADD_FAILURE() << "the hang-up should have ended the call";
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 5.0);
  EXPECT_EQ(link.sent, "");
  EXPECT_EQ(dir.read("door.log"), DosText({" *** Lost Carrier! ***....: 10:00:05"}));
  EXPECT_EQ(Row(6), std::string(17, ' ') + "Carrier Lost! - Returning to Test Board BBS");
  EXPECT_EQ(link.dtrRaised, 1);
}

TEST_F(ExitsTest, CarrierLostLineIsCentredOnTheBoardName) {
  for (auto [length, column] :
       std::vector<std::pair<int, int>>{{21, 15}, {1, 25}, {47, 2}, {49, 1}, {51, 1}, {70, 1}}) {
    SCOPED_TRACE(length);
    auto config = DefaultConfig();
    config[2] = std::string(length, 'B');
    dir.writeLines("DOOR.CFG", config);
    FakeLink line;
    FakeLinkOpener lines(line);
    line.hangUp();
    FakeConsole pc;
    Door run(pc, lines, files, [](Door& d) { d.Emit(); });
    EXPECT_EQ(run.Run(""), 0);
    std::string row = pc.screen().rowText(6);
    EXPECT_EQ(row.find("Carrier Lost!"), static_cast<std::size_t>(column - 1));
    EXPECT_EQ(line.sent, "\r\n");
  }
}

// The request ends the call at once, whether the door waits for the caller
// or pauses (which otherwise runs its span, keys and typing waiting).
TEST_F(ExitsTest, EndRequestIsALostCarrierInARemoteCallAndAQuietEndLocally) {
  const std::vector<std::pair<const char*, GameEntry>> waits = {
      {"read", [](Door& d) { d.ReadLine(); }}, {"pause", [](Door& d) { d.DelaySeconds(30); }}};
  for (const auto& [name, wait] : waits) {
    SCOPED_TRACE(name);
    FakeConsole pc;
    FakeLink line;
    FakeLinkOpener lines(line);
    pc.attach(&line);
    line.feed("typed ahead", 3);
    for (const char* tail : {"", "LOCAL"}) {
      Door run(pc, lines, files, [&wait](Door& d) {
        wait(d);
        ADD_FAILURE() << "the end request should have ended the call";
      });
      const double requestAt = pc.now() + 7;
      run.WatchEndRequest([&pc, requestAt] { return pc.now() >= requestAt; });
      pc.wakeAt(requestAt);  // the request's signal
      EXPECT_EQ(run.Run(tail), 0);
      EXPECT_EQ(pc.now(), requestAt);
    }
    // The local run logs nothing.
    EXPECT_EQ(dir.read("door.log"), DosText({" *** Lost Carrier! ***....: 10:00:07"}));
    dir.remove("door.log");
  }
}

// A caller who hangs up during a pause is seen at once, not when it ends.
TEST_F(ExitsTest, HangUpEndsAPauseAtOnce) {
  console.attach(&link);
  link.feed("typed ahead", 1);
  link.hangUp(2.5);
  game = [](Door& d) {
    d.DelaySeconds(30);
    ADD_FAILURE() << "the hang-up should have ended the call";
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 2.5);
  EXPECT_EQ(dir.read("door.log"), DosText({" *** Lost Carrier! ***....: 10:00:02"}));
}

TEST_F(ExitsTest, LogThatCannotBeWrittenIsTheTrapWithTheRecordAtHome) {
  auto config = DefaultConfig();
  config[8] = "NOSUCH\\";
  dir.writeLines("DOOR.CFG", config);
  game = [](Door& d) {
    d.LogCallStart();
    ADD_FAILURE() << "the log should not have opened";
  };
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kPathNotFound));
  EXPECT_EQ(link.dtrRaised, 1);
}

TEST_F(ExitsTest, ClockThatFailsIsTheTrap) {
  game = [this](Door& d) {
    console.onClockRead = [] { throw RunError(error_code::kInternal, "cannot read the clock"); };
    d.LogCallStart();
    ADD_FAILURE() << "the call should not go on without a clock";
  };
  // The trap ends the call even though it cannot date its record.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(link.dtrRaised, 1);
  EXPECT_FALSE(dir.exists("door.err"));
}

}  // namespace
}  // namespace zarvo
