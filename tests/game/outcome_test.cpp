// How visits end: the screens of each outcome and what each leaves in
// ZARVO.SYS, LASTPLAY.DAT, the bulletins and door.log.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/game/game_call.h"
#include "tests/game/records.h"

namespace zarvo {
namespace {

const std::vector<std::string> kOpenedNotice = {
    NoticeLine("JOHN DOE From: SPRINGFIELD"), NoticeLine("OPENED The Zarvo! on: 03-07-1992"),
    NoticeLine("Number of Attempts:  1"), NoticeLine("The thief was able to make off with..."),
    NoticeLine("Gold Bars")};

void ExpectNormalExitLogged(const Installation& installation) {
  auto log = LinesOf(installation.dir.read("door.log"));
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[3], " * Name of Door...........: The Zarvo");
  EXPECT_EQ(log[7].substr(0, 28), " * Normal door exit.......: ");
}

class Outcome : public ::testing::TestWithParam<Graphics> {
 protected:
  Installation installation;
};

TEST_P(Outcome, WinnerBecomesChampionAndTheNextCallerFindsTheSafeOpen) {
  {
    Call call(installation, CallerWith(GetParam()));
    EXPECT_EQ(call.play("P\r12\r34\r56\r\r"), 0);
    auto screens = call.screens();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_TRUE(SameScreen(screens[2], Golden("opened_safe", GetParam())));
  }
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "OPEN\r\n");
  EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), "EARLIER CALLER\r\n");
  EXPECT_EQ(NoticesIn(installation.dir.read("BULLETIN.TXT")),
            std::vector<std::vector<std::string>>{kOpenedNotice});
  EXPECT_EQ(LinesOf(installation.dir.read("BULLETIN.ANS")).size(), 8u);
  ExpectNormalExitLogged(installation);

  auto before = Snapshot(installation.dir);
  Call next(installation, CallerWith(GetParam()));
  before["DOOR.SYS"] = installation.dir.read("DOOR.SYS");
  EXPECT_EQ(next.play("\r"), 0);
  auto screens = next.screens();
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(SameScreen(screens[0], Golden("already_opened", GetParam())));
  EXPECT_EQ(Snapshot(installation.dir), before);
}

TEST_P(Outcome, QuitAndAlarmNameTheLastPlayer) {
  struct Case {
    const char* typed;
    const char* screen;
    const char* attempts;
  } cases[] = {{"Q\r", "quit", "Number of Attempts:  0"},
               {"P\r1\r1\r1\rY\r1\r1\r1\rY\r1\r1\r1\rY\r\r", "alarm_notice",
                "Number of Attempts:  3"}};
  for (const Case& c : cases) {
    // Each case plays on an installation of its own.
    Installation fresh;
    Call call(fresh, CallerWith(GetParam()));
    EXPECT_EQ(call.play(c.typed), 0);
    EXPECT_TRUE(SameScreen(call.screens().back(), Golden(c.screen, GetParam()))) << c.screen;
    EXPECT_EQ(fresh.dir.read("ZARVO.SYS"), "CLOSED\r\n");
    EXPECT_EQ(fresh.dir.read("LASTPLAY.DAT"), "JOHN DOE\r\n");
    std::vector<std::string> notice = {
        NoticeLine("JOHN DOE From: SPRINGFIELD"), NoticeLine("Failed to OPEN The Zarvo!"),
        NoticeLine("03-07-1992"), NoticeLine(c.attempts), NoticeLine("")};
    EXPECT_EQ(NoticesIn(fresh.dir.read("BULLETIN.TXT")),
              std::vector<std::vector<std::string>>{notice})
        << c.screen;
    ExpectNormalExitLogged(fresh);
  }
}

INSTANTIATE_TEST_SUITE_P(Graphics, Outcome, ::testing::Values(Graphics::kAnsi, Graphics::kPlain),
                         GraphicsName);

TEST(OutcomeLocal, LocalTestModeChangesNoFile) {
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {{"P\r12\r34\r56\r\r", "The Sysop has been notified!"},
               {"Q\r", "Thank you you playing The Zarvo !"},
               {"P\r1\r1\r1\rY\r1\r1\r1\rY\r1\r1\r1\rY\r\r", " will be changed!"}};
  for (const Case& c : cases) {
    Installation installation;
    Call call(installation);
    auto before = Snapshot(installation.dir);
    call.console.type(c.keys);
    EXPECT_EQ(call.play("", "LOCAL"), 0);
    EXPECT_EQ(Snapshot(installation.dir), before) << c.keys;
    EXPECT_EQ(call.link.sent, "");
    bool shown = false;
    for (int row = 2; row <= 23; ++row)
      shown = shown || call.console.screen().rowText(row).find(c.shown) != std::string::npos;
    EXPECT_TRUE(shown) << c.shown;
  }
}

// The outcome is on record before the continue prompt: a caller who hangs
// up or is timed out there keeps the win, or is named as the last player.
TEST(OutcomeRecord, KeptWhenTheCallerLeavesAtTheContinuePrompt) {
  const std::string win = "P\r12\r34\r56\r";
  const std::string alarm = "P\r1\r1\r1\rY\r1\r1\r1\rY\r1\r1\r1\rY\r";
  struct Case {
    std::string typed;
    bool hangUp;
    const char* safeState;
    const char* lastPlayer;
    const char* result;
  } cases[] = {{win, true, "OPEN\r\n", "EARLIER CALLER\r\n", "OPENED The Zarvo! on: 03-07-1992"},
               {win, false, "OPEN\r\n", "EARLIER CALLER\r\n", "OPENED The Zarvo! on: 03-07-1992"},
               {alarm, true, "CLOSED\r\n", "JOHN DOE\r\n", "Failed to OPEN The Zarvo!"},
               {alarm, false, "CLOSED\r\n", "JOHN DOE\r\n", "Failed to OPEN The Zarvo!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + (c.hangUp ? " then a hang-up" : " then the keyboard timeout"));
    Installation installation;
    Call call(installation);
    if (c.hangUp) call.link.hangUp(60);
    EXPECT_EQ(call.play(c.typed), 0);
    EXPECT_NE(call.link.sent.find("Press [ENTER] to continue..."), std::string::npos);
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), c.safeState);
    EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), c.lastPlayer);
    auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0][1], NoticeLine(c.result));
    EXPECT_EQ(NoticesIn(installation.dir.read("BULLETIN.ANS")).size(), 1u);
    // The call ended the way a hang-up or a timeout always does.
    auto log = LinesOf(installation.dir.read("door.log"));
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[7].substr(0, 28).find("Normal door exit"), std::string::npos) << log[7];
  }
}

// The entries decide the win: it is on record before the dialling lines, so
// a caller who hangs up during any of their pauses (or in the second before
// the opened safe) keeps it, and the call ends at that moment.
TEST(OutcomeRecord, KeptWhenTheCallerHangsUpDuringTheDialling) {
  struct Case {
    double hangUpAt;
    std::size_t diallingLines;
  } cases[] = {{0.5, 1}, {2.5, 2}, {4.5, 3}, {6.5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hangUpAt);
    Installation installation;
    Call call(installation);
    call.link.hangUp(c.hangUpAt);
    EXPECT_EQ(call.play("P\r12\r34\r56\r"), 0);
    EXPECT_DOUBLE_EQ(call.console.now(), c.hangUpAt) << "the pause ends with the hang-up";
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = call.link.sent.find(" Dialing ", at)) != std::string::npos; ++at)
      ++lines;
    EXPECT_EQ(lines, c.diallingLines);
    EXPECT_EQ(call.link.sent.find("The Zarvo is now..."), std::string::npos);
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "OPEN\r\n");
    EXPECT_EQ(NoticesIn(installation.dir.read("BULLETIN.TXT")),
              std::vector<std::vector<std::string>>{kOpenedNotice});
    EXPECT_EQ(NoticesIn(installation.dir.read("BULLETIN.ANS")).size(), 1u);
    EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), "EARLIER CALLER\r\n");
    auto log = LinesOf(installation.dir.read("door.log"));
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[7].substr(0, 28), " *** Lost Carrier! ***....: ");
  }
}

// Another node opened the safe while this caller was dialling: the caller
// sees the dialling through, then finds the safe open, as on entry; nothing
// of this visit is recorded but its end, and the start block in door.log is
// closed by the exit line of this call.
TEST(OutcomeRecord, OneChampionWhenAnotherNodeOpensTheSafeFirst) {
  Installation installation;
  Call call(installation);
  call.link.feed("56\r\r", 30);
  call.console.onSleep = [&] {
    // While the caller ponders the last number.
    if (call.link.sent.find("Dial Right to") != call.link.sent.rfind("Dial Right to"))
      installation.dir.writeLines("ZARVO.SYS", {"OPEN"});
  };
  EXPECT_EQ(call.play("P\r12\r34\r"), 0);
  EXPECT_NE(call.link.sent.find(" Dialing Right...: \x1b[1;36;40m56"), std::string::npos);
  EXPECT_TRUE(SameScreen(call.screens().back(), Golden("already_opened", Graphics::kAnsi)));
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "OPEN\r\n");
  EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), "EARLIER CALLER\r\n");
  EXPECT_FALSE(installation.dir.exists("BULLETIN.TXT"));
  EXPECT_FALSE(installation.dir.exists("BULLETIN.ANS"));
  auto log = LinesOf(installation.dir.read("door.log"));
  ASSERT_EQ(log.size(), 8u) << "the start block and its exit line";
  EXPECT_NE(log[7].find("Normal door exit"), std::string::npos) << log[7];
}

TEST(OutcomeRecord, AnUnwritableBulletinStopsTheRecordWhereItFails) {
  struct Case {
    const char* typed;
    const char* safeState;
  } cases[] = {{"Q\r", "CLOSED\r\n"}, {"P\r12\r34\r56\r\r", "OPEN\r\n"}};
  for (const Case& c : cases) {
    Installation installation;
    installation.dir.writeLines("DOOR.CFG", {"1", "", "Test Board BBS", "Sam", "Sysop", "NO", "15",
                                             "1", "", "NO\\SUCH\\BULLETIN.TXT", "BULLETIN.ANS", "5"});
    Call call(installation);
    EXPECT_EQ(call.play(c.typed), 1) << c.typed;
    // The safe is marked before the bulletins; the last player and the
    // door-log line would come after them.
    EXPECT_EQ(installation.dir.read("ZARVO.SYS"), c.safeState) << c.typed;
    EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), "EARLIER CALLER\r\n") << c.typed;
    EXPECT_EQ(LinesOf(installation.dir.read("door.log")).size(), 7u) << c.typed;
    EXPECT_NE(installation.dir.read("door.err").find(" * ERROR "), std::string::npos) << c.typed;
  }
}

TEST(OutcomeRecord, NameAndCityAreCutAtFiftyThreeColumns) {
  Installation installation;
  Caller caller;
  caller.name = "MAXIMILIAN BARTHOLOMEW ALEXANDER THE THIRD";
  caller.city = "LLANFAIRPWLLGWYNGYLL";
  Call call(installation, caller);
  EXPECT_EQ(call.play("Q\r"), 0);
  auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0][0], "MAXIMILIAN BARTHOLOMEW ALEXANDER THE THIRD From: LLAN");
  EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), caller.name + "\r\n");
}

TEST(OutcomeRecord, AnOpenSafeNeedsNoOtherGameFile) {
  Installation installation;
  installation.dir.writeLines("ZARVO.SYS", {"open"});
  installation.dir.remove("ZARVO.DAT");
  installation.dir.remove("LASTPLAY.DAT");
  Call call(installation);
  auto before = Snapshot(installation.dir);
  EXPECT_EQ(call.play("\r"), 0);
  EXPECT_TRUE(SameScreen(call.screens().at(0), Golden("already_opened", Graphics::kAnsi)));
  EXPECT_EQ(Snapshot(installation.dir), before);
}

TEST(OutcomeRecord, BadGameFilesEndInTheFatalErrorTrap) {
  struct Case {
    const char* name;
    std::function<void(const Installation&)> spoil;
    const char* error;
  } cases[] = {
      {"no ZARVO.SYS", [](const Installation& i) { i.dir.remove("ZARVO.SYS"); }, " * ERROR 53 "},
      {"no ZARVO.DAT", [](const Installation& i) { i.dir.remove("ZARVO.DAT"); }, " * ERROR 53 "},
      {"no LASTPLAY.DAT", [](const Installation& i) { i.dir.remove("LASTPLAY.DAT"); },
       " * ERROR 53 "},
      {"empty LASTPLAY.DAT", [](const Installation& i) { i.dir.write("LASTPLAY.DAT", ""); },
       " * ERROR 62 "},
      {"empty ZARVO.SYS", [](const Installation& i) { i.dir.write("ZARVO.SYS", ""); },
       " * ERROR 62 "},
      {"short ZARVO.DAT",
       [](const Installation& i) { i.dir.writeLines("ZARVO.DAT", {"1", "2", "3", "x", "Y", "N"}); },
       " * ERROR 62 "},
      {"combination over 16 bits",
       [](const Installation& i) { i.setSettings({"1", "40000", "3", "x", "Y", "N", "3"}); },
       " * ERROR 6 "},
      {"alarm limit over 16 bits",
       [](const Installation& i) { i.setSettings({"1", "2", "3", "x", "Y", "N", "-32769"}); },
       " * ERROR 6 "},
  };
  for (const Case& c : cases) {
    Installation installation;
    c.spoil(installation);
    Call call(installation);
    auto before = Snapshot(installation.dir);
    EXPECT_EQ(call.play("Q\r"), 1) << c.name;
    auto after = Snapshot(installation.dir);
    ASSERT_TRUE(after.count("door.err")) << c.name;
    EXPECT_NE(after["door.err"].find(c.error), std::string::npos) << c.name << ": " << after["door.err"];
    after.erase("door.err");
    after.erase(kLockFileName);  // the lock file stays: it is no leftover
    EXPECT_EQ(after, before) << c.name << ": no other file changes, no door.log entry";
    EXPECT_EQ(call.link.sent.find("\x0c"), std::string::npos) << c.name << ": no screen was shown";
  }
}

// A link in place of a log or a bulletin is followed only when it is the
// sysop's own: one another user planted (door.log to the door user's shell
// start-up file, say) ends the call in the trap before the caller's name is
// written anywhere.
TEST(OutcomeRecord, APlantedLinkIsRefusedTheSysopsOwnFollowed) {
  TempDir elsewhere;
  elsewhere.write(".bashrc", "PATH=/usr/bin\n");
  {
    SCOPED_TRACE("the sysop's link from the plain bulletin into the BBS's text directory");
    Installation installation;
    ASSERT_EQ(::symlink((elsewhere.path() + "/bulletin.txt").c_str(),
                        (installation.dir.path() + "/BULLETIN.TXT").c_str()), 0);
    Call call(installation);
    EXPECT_EQ(call.play("Q\r"), 0);
    EXPECT_NE(elsewhere.read("bulletin.txt").find("JOHN DOE"), std::string::npos);
  }
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  {
    SCOPED_TRACE("another user's link in place of door.log");
    Installation installation;
    const std::string log = installation.dir.path() + "/door.log";
    ASSERT_EQ(::symlink((elsewhere.path() + "/.bashrc").c_str(), log.c_str()), 0);
    ASSERT_EQ(::lchown(log.c_str(), 65534, 65534), 0);
    Call call(installation);
    EXPECT_EQ(call.play("Q\r"), 1);
    EXPECT_EQ(elsewhere.read(".bashrc"), "PATH=/usr/bin\n");
    EXPECT_NE(installation.dir.read("door.err").find(" * ERROR 70 "), std::string::npos);
  }
}

}  // namespace
}  // namespace zarvo
