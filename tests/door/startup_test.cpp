// Start-up: the command word, the configuration file, the invalid
// configuration screen and the fatal-error trap.
#include <filesystem>

#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

using StartupTest = DoorTest;

TEST_F(StartupTest, CommandWordIsTheUpperCasedTailWithLeadingBlanksSkipped) {
  struct Case {
    std::string tail, word;
    bool reset, local;
  };
  for (const Case& c : std::vector<Case>{{"reset", "RESET", true, false},
                                         {"  Reset", "RESET", true, false},
                                         {"RESET NOW", "RESET NOW", false, false},
                                         {"local", "LOCAL", false, true},
                                         {"LOCAL ", "LOCAL ", false, false},
                                         {"r\x82set-1", "R\x82SET-1", false, false},
                                         {"", "", false, false}}) {
    SCOPED_TRACE("tail \"" + c.tail + "\"");
    FakeConsole pc;
    FakeLink line;
    FakeLinkOpener lines(line);
    int resetsRun = 0;
    Door run(pc, lines, files, [](Door& d) { d.ExitToBbs(); }, [&](Door&) { ++resetsRun; });
    EXPECT_EQ(run.Run(c.tail), 0);
    EXPECT_EQ(resetsRun, c.reset ? 1 : 0);
    EXPECT_EQ(run.call.localMode, c.local);
    EXPECT_EQ(run.call.commandWord, c.word);
  }
}

TEST_F(StartupTest, ResetNeedsNoConfiguration) {
  dir.remove("DOOR.CFG");
  EXPECT_EQ(Run("RESET"), 0);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(dir.exists("door.err"));
}

TEST_F(StartupTest, LocalRunsWhateverLineOneHolds) {
  auto config = DefaultConfig();
  config[0] = "X";
  dir.writeLines("DOOR.CFG", config);
  EXPECT_EQ(Run("LOCAL"), 0);
  EXPECT_EQ(door.call.callerName, "Local Test Mode");
  EXPECT_EQ(opener.opened, 0);
}

TEST_F(StartupTest, LineOneIsComparedWithoutSurroundingBlanks) {
  auto config = DefaultConfig();
  config[0] = " 2 ";
  dir.writeLines("DOOR.CFG", config);
  std::vector<std::string> callinfo(36, "");
  callinfo[0] = "MARY SMITH";
  callinfo[28] = "COM1";
  dir.writeLines("CALLINFO.BBS", callinfo);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(door.call.callerName, "MARY SMITH");
}

TEST_F(StartupTest, UnknownLineOneShowsTheInvalidConfigurationScreenForFiveSeconds) {
  auto config = DefaultConfig();
  config[0] = "02";
  dir.writeLines("DOOR.CFG", config);
  bool played = false;
  game = [&](Door&) { played = true; };
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(played);
  EXPECT_GE(console.now(), 5.0);
  EXPECT_LT(console.now(), 5.1);
  EXPECT_EQ(Row(4), "Invalid data file in line one of door.cfg");
  EXPECT_EQ(Row(5), "Please review door doc file.");
  EXPECT_EQ(Row(6), "Stand By . . . .");
  EXPECT_EQ(console.screen().cell(4, 1).attr, MakeAttribute(14, 0));
  EXPECT_EQ(console.screen().cell(6, 1).attr, MakeAttribute(15, 0));
  EXPECT_EQ(opener.opened, 0);
  EXPECT_FALSE(dir.exists("door.err"));
  EXPECT_TRUE(link.sent.empty());
}

TEST_F(StartupTest, AnEndRequestCutsTheInvalidConfigurationScreenShort) {
  auto config = DefaultConfig();
  config[0] = "02";
  dir.writeLines("DOOR.CFG", config);
  door.WatchEndRequest([this] { return console.now() >= 2; });
  console.wakeAt(2);  // the request's signal
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console.now(), 2.0);
  EXPECT_EQ(Row(6), "Stand By . . . .");
}

TEST_F(StartupTest, TimeoutAboveFiveMinutesBecomesFive) {
  for (auto [stored, kept] : std::vector<std::pair<std::string, std::string>>{
           {"9", "5"}, {"5", "5"}, {"3", "3"}, {"12", "5"}, {" 7", "5"}, {"abc", "abc"}}) {
    SCOPED_TRACE("timeout \"" + stored + "\"");
    auto config = DefaultConfig();
    config[11] = stored;
    dir.writeLines("DOOR.CFG", config);
    FakeConsole pc;
    FakeLink line;
    FakeLinkOpener lines(line);
    Door run(pc, lines, files, [](Door& d) { d.ExitToBbs(); });
    run.Run("LOCAL");
    EXPECT_EQ(run.config.timeoutMinutes, kept);
  }
}

TEST_F(StartupTest, ConfigurationFieldsAreWholeLinesAndTwoNumbers) {
  dir.writeLines("DOOR.CFG", {"1", "C:\\PCB\\", " Board  ", "", "", "no", " 14 x", "3", "LOGS\\",
                              "B.TXT", "B.ANS", "2", "ignored thirteenth line"});
  dir.writeLines("DOOR.SYS", DoorSysLines({}));
  Run("LOCAL");
  EXPECT_EQ(door.config.dropFileDir, "C:\\PCB\\");
  EXPECT_EQ(door.config.boardName, " Board  ");
  EXPECT_EQ(door.config.lockedRate, "no");
  EXPECT_EQ(door.config.sysopWinFg, 14);
  EXPECT_EQ(door.config.sysopWinBg, 3);
  EXPECT_EQ(door.config.logDir, "LOGS\\");
  EXPECT_EQ(door.config.timeoutMinutes, "2");
}

TEST_F(StartupTest, MissingOrShortConfigurationIsRecordedInTheCurrentDirectory) {
  for (int lines : {-1, 0, 11}) {
    SCOPED_TRACE(lines);
    dir.remove("door.err");
    if (lines < 0) {
      dir.remove("DOOR.CFG");
    } else {
      auto config = DefaultConfig();
      config.resize(lines);
      dir.writeLines("DOOR.CFG", config);
    }
    FakeConsole pc;
    FakeLink line;
    FakeLinkOpener lines_(line);
    Door run(pc, lines_, files, [](Door& d) { d.ExitToBbs(); });
    EXPECT_EQ(run.Run(""), 1);
    EXPECT_EQ(dir.read("door.err"), ErrorRecord(lines < 0 ? error_code::kFileNotFound
                                                          : error_code::kInputPastEnd));
  }
}

TEST_F(StartupTest, TrapRecordsGoToTheLogDirectoryAndAppend) {
  std::filesystem::create_directory(dir.path() + "/logs");
  auto config = DefaultConfig();
  config[8] = "LOGS\\";
  dir.writeLines("DOOR.CFG", config);
  dir.remove("DOOR.SYS");
  EXPECT_EQ(Run(), 1);
  FakeConsole later;
  later.advance(65);
  Door again(later, opener, files, [](Door& d) { d.ExitToBbs(); });
  EXPECT_EQ(again.Run(""), 1);
  EXPECT_EQ(dir.read("logs/door.err"),
            ErrorRecord(error_code::kFileNotFound) + ErrorRecord(error_code::kFileNotFound, "10:01:05"));
  EXPECT_FALSE(dir.exists("door.err"));
}

// --logdir gives each node its logs: it wins over DOOR.CFG line 9 and takes
// a failure to read DOOR.CFG too.
TEST_F(StartupTest, TheCommandLinesLogDirectoryWinsOverLineNine) {
  std::filesystem::create_directory(dir.path() + "/logs");
  std::filesystem::create_directory(dir.path() + "/node2");
  auto config = DefaultConfig();
  config[8] = "LOGS\\";
  dir.writeLines("DOOR.CFG", config);
  door.logDirectory = "node2";
  game = [](Door& d) {
    d.LogCallStart();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(door.config.logDir, "node2/");
  EXPECT_TRUE(dir.exists("node2/door.log"));
  EXPECT_FALSE(dir.exists("logs/door.log"));
  dir.remove("DOOR.CFG");
  Door unconfigured(console, opener, files, [](Door& d) { d.ExitToBbs(); });
  unconfigured.logDirectory = "node2/";
  EXPECT_EQ(unconfigured.Run(""), 1);
  EXPECT_TRUE(dir.exists("node2/door.err"));
  EXPECT_FALSE(dir.exists("door.err"));
}

TEST_F(StartupTest, UnusableLogDirectoryStillEndsTheRunOnceWithTheRecordAtHome) {
  auto config = DefaultConfig();
  config[8] = "NOSUCH\\";
  dir.writeLines("DOOR.CFG", config);
  dir.remove("LOCKOUT.LST");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kFileNotFound));
  EXPECT_EQ(link.dtrRaised, 1);
  EXPECT_EQ(opener.closed, 1);
}

TEST_F(StartupTest, FailuresAfterThePortOpenedRaiseDtrAndCloseTheLine) {
  struct Case {
    const char* what;
    int failSendsWith;
    GameEntry game;
    int code;
  };
  std::vector<Case> cases = {
      {"transmit failure", error_code::kDeviceIoError, [](Door& d) { d.Say(Colour::kWhite, ""); },
       error_code::kDeviceIoError},
      {"failure in the game", 0, [](Door&) { throw RunError(error_code::kPermissionDenied, "no"); },
       error_code::kPermissionDenied},
      {"memory", 0, [](Door&) { throw std::bad_alloc(); }, error_code::kOutOfMemory},
      {"anything else", 0, [](Door&) { throw std::logic_error("?"); }, error_code::kInternal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.remove("door.err");
    link.dtrRaised = 0;
    opener.closed = 0;
    link.failSendsWith = c.failSendsWith;
    Door run(console, opener, files, c.game);
    EXPECT_EQ(run.Run(""), 1);
    EXPECT_EQ(dir.read("door.err"), ErrorRecord(c.code));
    EXPECT_EQ(link.dtrRaised, 1);
    EXPECT_EQ(opener.closed, 1);
  }
}

}  // namespace
}  // namespace zarvo
