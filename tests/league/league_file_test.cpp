// LEAGUE.CFG and the addresses and flow files it leads to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "league/address.h"
#include "league/league.h"
#include "league/league_file.h"
#include "platform/unix/real_files.h"
#include "tests/support/temp_dir.h"

namespace zarvo::league {
namespace {

const std::string kKey(64, 'a');

TEST(LeagueAddress, ParsesAndPrintsFtnAddresses) {
  struct Case {
    const char* text;
    bool valid;
    const char* printed;
  } cases[] = {{"700:1/2", true, "700:1/2"},    {"700:1/2.3", true, "700:1/2.3"}, {"700:1/2.0", true, "700:1/2"},
               {"21:4/158", true, "21:4/158"},  {"700:1", false, ""},             {"0:1/2", false, ""},
               {"700:1/2@fsx", false, ""},      {"700:1/99999", false, ""},       {"", false, ""},
               {" 700:1/2", false, ""},         {"700:1/2.", false, ""}};
  for (const Case& c : cases) {
    auto address = ParseAddress(c.text);
    EXPECT_EQ(address.has_value(), c.valid) << c.text;
    if (address) {
      EXPECT_EQ(address->text(), c.printed);
    }
  }
}

TEST(LeagueAddress, FlowFilesLieWhereBsoMailersLookForThem) {
  auto node = FlowPlaceOf("/ob", 700, {700, 1, 2, 0}, "flo");
  EXPECT_EQ(node.flowFile, "/ob/00010002.flo");
  EXPECT_EQ(node.busyFile, "/ob/00010002.bsy");
  auto point = FlowPlaceOf("/ob", 700, {700, 1, 0x1f, 5}, "hlo");
  EXPECT_EQ(point.flowFile, "/ob/0001001f.pnt/00000005.hlo");
  EXPECT_EQ(point.busyFile, "/ob/0001001f.pnt/00000005.bsy");
  auto zone = FlowPlaceOf("/ob", 700, {21, 4, 158, 0}, "clo");
  EXPECT_EQ(zone.directory, "/ob.015");
  EXPECT_EQ(zone.flowFile, "/ob.015/0004009e.clo");
}

TEST(LeagueFile, WrittenSettingsReadBackTheSame) {
  LeagueSettings hub;
  hub.address = hub.hub = {700, 1, 1, 0};
  hub.boardName = "The Hub";
  hub.outbound = "/var/spool/ftn/outbound";
  hub.inbound = "/var/spool/ftn/inbound/secure";
  hub.flavour = Flavour::kCrash;
  hub.asciiBulletin = "/srv/bbs/league.asc";
  hub.spoolGroup = "ftn";
  hub.members = {{{700, 1, 2, 0}, kKey, "Night Owl BBS"}, {{700, 1, 3, 0}, std::string(64, 'B'), ""}};
  std::string problem;
  auto read = ParseLeagueSettings(FormatLeagueSettings(hub), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_TRUE(read->isHub());
  EXPECT_EQ(read->boardName, "The Hub");
  EXPECT_EQ(read->flavour, Flavour::kCrash);
  EXPECT_EQ(FlowExtension(read->flavour), "clo");
  EXPECT_EQ(read->spoolGroup, "ftn");
  ASSERT_EQ(read->members.size(), 2u);
  EXPECT_EQ(read->members[0].name, "Night Owl BBS");
  EXPECT_EQ(read->member({700, 1, 3, 0})->key, std::string(64, 'B'));
  EXPECT_EQ(FormatLeagueSettings(*read), FormatLeagueSettings(hub));
}

// The sysop may keep LEAGUE.CFG elsewhere and link it into the door's
// directory, as any file the door reads.
TEST(LeagueFile, IsReadThroughTheSysopsLink) {
  TempDir door, kept;
  const DosFiles files(SystemFileSystem(), door.path());
  const League::Clock clock = [] { return ClockReading{}; };
  EXPECT_FALSE(League::Open(files, clock));
  LeagueSettings board;
  board.address = {700, 1, 2, 0};
  board.hub = {700, 1, 1, 0};
  board.boardName = "Night Owl BBS";
  board.outbound = "/var/spool/ftn/outbound";
  board.inbound = "/var/spool/ftn/inbound/secure";
  board.key = kKey;
  std::ofstream(kept.path() + "/league.cfg", std::ios::binary) << FormatLeagueSettings(board);
  ASSERT_EQ(::symlink((kept.path() + "/league.cfg").c_str(), (door.path() + "/LEAGUE.CFG").c_str()), 0);
  const auto league = League::Open(files, clock);
  ASSERT_TRUE(league);
  EXPECT_EQ(league->settings().boardName, "Night Owl BBS");
}

TEST(LeagueFile, RefusesWhatCannotWork) {
  const std::string base = "address 700:1/2\nhub 700:1/1\noutbound /ob\ninbound /ib\n";
  struct Case {
    std::string text, problem;
  } cases[] = {
      {base + "key " + kKey + "\n", ""},
      {base + "key " + kKey + "\r\n# a comment\r\n\r\nname  Night Owl \r\n", ""},
      {base, "no key shared with the hub"},
      {base + "key abc\n", "line 5: a key is 64 hex digits"},
      {base + "key " + kKey + "\nflavour fast\n", "flavour is normal"},
      {base + "key " + kKey + "\nmember 700:1/3 " + kKey + " X\n", "only the hub lists members"},
      {base + "key " + kKey + "\ncolour blue\n", "unknown setting: colour"},
      {"address 700:1/2\nhub 700:1/1\noutbound ob\ninbound /ib\nkey " + kKey + "\n", "outbound needs an absolute path"},
      {"hub 700:1/1\n", "no address"},
      {"address 700:1/1\nhub 700:1/1\noutbound /o\ninbound /i\nmember 700:1/2 " + kKey + "\nmember 700:1/2 " + kKey +
           "\n",
       "member listed twice"},
  };
  for (const Case& c : cases) {
    std::string problem;
    auto settings = ParseLeagueSettings(c.text, problem);
    EXPECT_EQ(settings.has_value(), c.problem.empty()) << c.text;
    if (!c.problem.empty()) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
  std::string problem;
  EXPECT_EQ(ParseLeagueSettings(base + "key " + kKey + "\nname  Night Owl \n", problem)->boardName, "Night Owl");
}

}  // namespace
}  // namespace zarvo::league
