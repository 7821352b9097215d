// A board of a league plays the round's safe: a win becomes a claim sent to
// the hub and the board's own safe stays as it is; later callers are told
// that the league safe is claimed, then who won on which board. LEAGUE and
// the hub's RESET as command words.
#include <filesystem>

#include <gtest/gtest.h>

#include "league/league_file.h"
#include "league/league_state.h"
#include "tests/game/game_call.h"

namespace zarvo {
namespace {

namespace fs = std::filesystem;

// LEAGUE.CFG of a board (700:1/2) or of the hub (700:1/1, one member), with
// its mail directories in the installation.
void JoinLeague(const Installation& installation, bool hub) {
  const std::string dir = installation.dir.path();
  fs::create_directories(dir + "/outbound");
  fs::create_directories(dir + "/inbound");
  league::LeagueSettings settings;
  settings.address = hub ? league::Address{700, 1, 1, 0} : league::Address{700, 1, 2, 0};
  settings.hub = {700, 1, 1, 0};
  settings.boardName = hub ? "The Hub" : "Test Board BBS";
  settings.outbound = dir + "/outbound";
  settings.inbound = dir + "/inbound";
  settings.key = hub ? "" : std::string(64, 'a');
  settings.asciiBulletin = dir + "/LEAGUE.TXT";
  if (hub) settings.members = {{{700, 1, 2, 0}, std::string(64, 'a'), "Test Board BBS"}};
  installation.dir.write("LEAGUE.CFG", league::FormatLeagueSettings(settings));
}

void SetRound(const Installation& installation, const league::LeagueState& state) {
  fs::create_directories(installation.dir.path() + "/LEAGUE");
  installation.dir.writeLines("LEAGUE/state", league::FormatState(state));
}

league::LeagueState RoundOne() {
  league::LeagueState state;
  state.round.number = 1;
  state.round.safe = {"11", "22", "33", "League Gold", "Y", "N", "3"};
  return state;
}

league::LeagueState ReadState(const Installation& installation) {
  return *league::ParseState(installation.dir.read("LEAGUE/state"));
}

bool Shows(const Call& call, const std::string& text) {
  for (const std::string& screen : call.screens())
    if (screen.find(text) != std::string::npos) return true;
  return false;
}

TEST(LeagueGame, AWinIsAClaimSentToTheHubAndLaterCallersAreToldWhoHoldsTheSafe) {
  Installation installation;
  JoinLeague(installation, false);
  SetRound(installation, RoundOne());
  {
    Call call(installation);
    EXPECT_EQ(call.play("P\r11\r22\r33\r\r"), 0);
    EXPECT_TRUE(Shows(call, "League Gold"));
    EXPECT_TRUE(Shows(call, "OPEN!!"));
    EXPECT_TRUE(Shows(call, "   Your claim goes to the league: the champion is named when the hub answers.\r\n"));
  }
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "CLOSED\r\n");  // the board's own safe
  const league::LeagueState state = ReadState(installation);
  ASSERT_TRUE(state.claim);
  EXPECT_EQ(state.claim->caller, "JOHN DOE");
  EXPECT_EQ(state.claim->city, "SPRINGFIELD");
  EXPECT_EQ(state.claim->attempts, 1);
  EXPECT_NE(installation.dir.read("outbound/00010001.flo").find("/LEAGUE/spool/zarvo-700-1-2-0-"), std::string::npos);
  EXPECT_NE(installation.dir.read("BULLETIN.TXT").find("OPENED The Zarvo!"), std::string::npos);
  {
    Call call(installation);
    EXPECT_EQ(call.play("\r"), 0);
    EXPECT_TRUE(Shows(call, "has been OPENED!"));
    EXPECT_TRUE(Shows(call, "The league safe is claimed here and not yet decided by the hub."));
  }
  league::LeagueState decided = ReadState(installation);
  decided.round.champion = league::Champion{"JANE ROE", "FARAWAY", "Far Board", {700, 1, 3, 0}, 2, ""};
  SetRound(installation, decided);
  Call call(installation);
  EXPECT_EQ(call.play("\r"), 0);
  EXPECT_TRUE(Shows(call, "League champion: JANE ROE on Far Board"));
  EXPECT_FALSE(Shows(call, "The Zarvo contains"));
}

TEST(LeagueGame, BeforeTheFirstRoundTheBoardPlaysItsOwnSafe) {
  Installation installation;
  JoinLeague(installation, false);
  Call call(installation);
  EXPECT_EQ(call.play("P\r12\r34\r56\r\r"), 0);
  EXPECT_TRUE(Shows(call, "Gold Bars"));
  EXPECT_FALSE(Shows(call, "league"));
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "OPEN\r\n");
}

TEST(LeagueGame, LeagueIsACommandWordThatNeedsTheLeagueFile) {
  Installation installation;
  installation.dir.remove("DOOR.CFG");  // headless, like RESET
  Call without(installation);
  EXPECT_EQ(without.play("", "LEAGUE"), 1);
  EXPECT_NE(installation.dir.read("door.err").find(" * ERROR 53"), std::string::npos);
  JoinLeague(installation, false);
  Call call(installation);
  EXPECT_EQ(call.play("", "league"), 0);
  EXPECT_EQ(call.link.sent, "");
  EXPECT_NE(call.console.screen().rowText(1).find("League (no round yet): 0 taken in, 0 refused, 0 waiting, 1 sent"),
            std::string::npos);
  EXPECT_NE(installation.dir.read("outbound/00010001.flo").find("zarvo-700-1-2-0-1.zlm"), std::string::npos);  // hello
}

TEST(LeagueGame, TheHubsResetEndsTheRoundAndStartsTheNextOnZarvoDat) {
  Installation installation;
  JoinLeague(installation, true);
  Call first(installation);
  EXPECT_EQ(first.play("", "RESET"), 0);
  EXPECT_EQ(ReadState(installation).round.number, 1u);
  installation.setSettings({"1", "2", "3", "Rubies", "Y", "N", "3"});
  Call second(installation);
  EXPECT_EQ(second.play("", "RESET"), 0);
  const league::LeagueState state = ReadState(installation);
  EXPECT_EQ(state.round.number, 2u);
  EXPECT_EQ(state.round.safe[3], "Rubies");
  EXPECT_EQ(state.round.lastNumber, 1u);
  EXPECT_NE(second.console.screen().rowText(7).find("League round 2 has begun, sent to every member."),
            std::string::npos);
  EXPECT_NE(installation.dir.read("LEAGUE.TXT").find("League round 1 closed"), std::string::npos);
  EXPECT_EQ(installation.dir.read("ZARVO.SYS"), "CLOSED\r\n");
}

}  // namespace
}  // namespace zarvo
