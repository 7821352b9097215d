// The RESET command: the safe closes again, on the sysop's screen only; and the
// lock of the door's directory that a reset and a win decide under.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/unix/real_files.h"
#include "platform/unix/unique_fd.h"
#include "tests/game/game_call.h"
#include "tests/game/records.h"

namespace zarvo {
namespace {

std::string Trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST(Reset, ClosesTheSafeAndTouchesNothingElse) {
  Installation installation;
  installation.dir.writeLines("ZARVO.SYS", {"OPEN"});
  // RESET runs before DOOR.CFG is read, so it needs none.
  installation.dir.remove("DOOR.CFG");
  Call call(installation);
  auto before = Snapshot(installation.dir);
  EXPECT_EQ(call.play("", "reset"), 0);
  auto after = Snapshot(installation.dir);
  EXPECT_EQ(after["ZARVO.SYS"], "CLOSED\r\n");
  after["ZARVO.SYS"] = before["ZARVO.SYS"];
  after.erase(kLockFileName);  // the lock file stays: it is no leftover
  EXPECT_EQ(after, before);
  EXPECT_EQ(call.link.sent, "");

  const CellScreen& screen = call.console.screen();
  const std::string rule(40, '-');
  const char* rows[] = {rule.c_str(), "", "Working...", "", "", "The Zarvo has been reset.",
                        " ***** REMEMBER TO CHANGE THE COMBINATION! *****", "", rule.c_str()};
  for (int row = 1; row <= 9; ++row) EXPECT_EQ(Trimmed(screen.rowText(row)), rows[row - 1]) << row;
  EXPECT_EQ(screen.cell(1, 1).attr, MakeAttribute(7, 0));
  EXPECT_EQ(screen.cell(3, 1).attr, MakeAttribute(11, 0));
  EXPECT_EQ(screen.cell(7, 2).attr, MakeAttribute(11, 0));
  EXPECT_EQ(screen.cell(9, 1).attr, MakeAttribute(7, 0));
}

TEST(Reset, AFailedWriteEndsInTheFatalErrorTrap) {
  Installation installation;
  installation.dir.remove("ZARVO.SYS");
  std::filesystem::create_directory(installation.dir.path() + "/ZARVO.SYS");
  Call call(installation);
  EXPECT_EQ(call.play("", "RESET"), 1);
  EXPECT_NE(installation.dir.read("door.err").find(" * ERROR "), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(installation.dir.path() + "/ZARVO.SYS"));
}

// The reset and a win decide on ZARVO.SYS under the lock of the door's
// directory that every node takes: while another holds it, they wait.
TEST(SafeStateLock, ResetAndWinWaitWhileAnotherNodeHoldsTheLock) {
  struct Case {
    const char* tail;
    const char* typed;
    const char* before;
    const char* after;
  } cases[] = {{"RESET", "", "OPEN\r\n", "CLOSED\r\n"},
               {"", "P\r12\r34\r56\r\r", "CLOSED\r\n", "OPEN\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Installation installation;
    installation.dir.write("ZARVO.SYS", c.before);
    Call call(installation);
    auto otherNode = SystemFileSystem().lockDirectory(installation.dir.path());
    std::thread door([&] { EXPECT_EQ(call.play(c.typed, c.tail), 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), c.before);
    otherNode.reset();  // the other node is done
    door.join();
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), c.after);
  }
}

// A node stuck with the lock never stalls another call: the wait ends after
// ten seconds in the trap (error 24), whose record does not wait for the lock.
// A caller who hangs up meanwhile ends the call the usual way, on record.
TEST(SafeStateLock, AWaitEndsAfterTenSecondsOrAtAHangUp) {
  const std::string winning = "P\r12\r34\r56\r\r";
  auto logsApart = [](const Installation& installation) {
    std::filesystem::create_directory(installation.dir.path() + "/LOGS");
    installation.dir.writeLines("DOOR.CFG", {"1", "", "Test Board BBS", "Sam", "Sysop", "NO", "15", "1",
                                             "LOGS\\", "BULLETIN.TXT", "BULLETIN.ANS", "5"});
  };
  {
    SCOPED_TRACE("the log directory's lock: the call never reaches its main screen");
    Installation installation;
    Call call(installation);
    auto stuckNode = SystemFileSystem().lockDirectory(installation.dir.path());
    EXPECT_EQ(call.play(winning), 1);
    EXPECT_GE(call.console.readClock().secondsOfDay - 36000.0, kLockWaitSeconds);
    EXPECT_NE(installation.dir.read("door.err").find(" * ERROR 24 "), std::string::npos);
    EXPECT_EQ(call.link.sent.find("Your Whim ?"), std::string::npos);
  }
  double trapAt = 0;
  {
    SCOPED_TRACE("the door directory's lock: the win waits, then the trap");
    Installation installation;
    logsApart(installation);
    Call call(installation);
    auto stuckNode = SystemFileSystem().lockDirectory(installation.dir.path());
    EXPECT_EQ(call.play(winning), 1);
    trapAt = call.console.readClock().secondsOfDay - 36000.0;
    // The wait began once the third entry was in.
    const std::size_t firstDial = call.link.sent.find("Dial Right to");
    ASSERT_NE(firstDial, std::string::npos);
    EXPECT_NE(call.link.sent.find("Dial Right to", firstDial + 1), std::string::npos);
    EXPECT_NE(installation.dir.read("LOGS/door.err").find(" * ERROR 24 "), std::string::npos);
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "CLOSED\r\n");
  }
  {
    SCOPED_TRACE("a hang-up halfway through that wait");
    Installation installation;
    logsApart(installation);
    Call call(installation);
    auto stuckNode = SystemFileSystem().lockDirectory(installation.dir.path());
    call.link.hangUp(trapAt - kLockWaitSeconds / 2);
    EXPECT_EQ(call.play(winning), 0);
    EXPECT_LT(call.console.readClock().secondsOfDay - 36000.0, trapAt);
    const std::string log = installation.dir.read("LOGS/door.log");
    EXPECT_NE(log.find(" *** Lost Carrier! ***"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(installation.dir.path() + "/LOGS/door.err"));
  }
}

// The lock is let go before the opened safe is drawn: a champion who sits
// at the continue prompt holds up no other node and no reset.
TEST(SafeStateLock, FreeWhileTheChampionSitsAtThePrompt) {
  Installation installation;
  Call call(installation);
  int promptsSeen = 0;
  call.console.onSleep = [&] {
    if (call.link.sent.find("Press [ENTER] to continue...") == std::string::npos) return;
    ++promptsSeen;
    UniqueFd lockFile{::open((installation.dir.path() + "/" + kLockFileName).c_str(), O_RDONLY)};
    EXPECT_EQ(::flock(lockFile.get(), LOCK_EX | LOCK_NB), 0) << "the lock is still held";
  };
  call.link.hangUp(60);
  EXPECT_EQ(call.play("P\r12\r34\r56\r"), 0);
  EXPECT_GT(promptsSeen, 0);
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "OPEN\r\n");
}

}  // namespace
}  // namespace zarvo
