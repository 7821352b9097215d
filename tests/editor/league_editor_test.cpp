// zarvocfg --league: LEAGUE.CFG in the editor's usual screens (the key
// masked, a hub's members kept, a new file readable by its owner alone),
// and the file of zarvocfg --init --league.
#include <sys/stat.h>

#include <sstream>

#include "editor/command_line.h"
#include "editor/league_settings_file.h"
#include "league/league_file.h"
#include "tests/editor/editor_fixture.h"

namespace zarvo {
namespace {

const std::string kKey = std::string(32, 'a') + std::string(32, '7');

class LeagueEditor : public EditorFixture {
 protected:
  void RunLeagueToExit() {
    Play();
    editor_.RunLeague();
  }
  void RunLeagueToWait() {
    Play();
    EXPECT_THROW(editor_.RunLeague(), ScriptExhausted);
  }
  unsigned Mode(const std::string& name) const {
    struct stat st;
    return ::stat((temp_.path() + "/" + name).c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
  league::LeagueSettings Read() const {
    std::string problem;
    auto settings = league::ParseLeagueSettings(ReadBytes("LEAGUE.CFG"), problem);
    EXPECT_TRUE(settings) << problem;
    return settings.value_or(league::LeagueSettings{});
  }
};

TEST_F(LeagueEditor, CreatesTheFileAskingForEverySettingAndKeepsItPrivate) {
  Key(" C");
  Answer("not an address");  // asked again
  Answer("700:1/2");
  Answer(" 700:1/1 ");
  Answer("Night Owl BBS");
  Answer("outbound");  // not absolute: asked again
  Answer("/var/spool/ftn/outb");
  Answer("/var/spool/ftn/inb");
  Answer("abc");  // no key
  Answer(kKey);
  Answer("crash");
  Answer("/srv/bbs/league.asc");
  Answer("");
  Answer("ftn");
  Key("X");
  RunLeagueToExit();
  const league::LeagueSettings settings = Read();
  EXPECT_EQ(settings.address.text(), "700:1/2");
  EXPECT_EQ(settings.hub.text(), "700:1/1");
  EXPECT_EQ(settings.boardName, "Night Owl BBS");
  EXPECT_EQ(settings.outbound, "/var/spool/ftn/outb");
  EXPECT_EQ(settings.key, kKey);
  EXPECT_EQ(settings.flavour, league::Flavour::kCrash);
  EXPECT_EQ(settings.asciiBulletin, "/srv/bbs/league.asc");
  EXPECT_EQ(settings.spoolGroup, "ftn");
  EXPECT_EQ(Mode("LEAGUE.CFG"), 0600u);
}

TEST_F(LeagueEditor, EditShowsTheKeyMaskedAndKeepsTheHubsMembers) {
  league::LeagueSettings hub;
  hub.address = hub.hub = {700, 1, 1, 0};
  hub.boardName = "The Hub";
  hub.outbound = "/ob";
  hub.inbound = "/ib";
  hub.key = kKey;
  hub.members = {{{700, 1, 2, 0}, kKey, "Night Owl BBS"}, {{700, 1, 3, 0}, std::string(64, 'c'), "Far Board"}};
  // As a sysop may write it: another order, LF line ends.
  WriteBytes("LEAGUE.CFG", "name The Hub\nmember 700:1/2 " + kKey + " Night Owl BBS\naddress 700:1/1\nhub 700:1/1\n"
                           "outbound /ob\ninbound /ib\nkey " + kKey + "\nmember 700:1/3 " + std::string(64, 'c') +
                           " Far Board\n");
  // Made by hand open to everybody: saved, it is its owner's alone again.
  ::chmod((temp_.path() + "/LEAGUE.CFG").c_str(), 0644);
  Key(" E");
  RunLeagueToWait();
  bool listed = false;
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row).find("aaaa"), std::string::npos) << Row(row);
    listed = listed || Row(row).find(" 6 - Key shared with the hub........: ********") != std::string::npos;
  }
  EXPECT_TRUE(listed);
  EXPECT_NE(Row(6).find(" 3 - Board's name in the league.....: The Hub"), std::string::npos) << Row(6);
  StartOver();
  Key(" E");
  Answer("3");
  Answer("League Hub");
  Key("X");
  RunLeagueToExit();
  hub.boardName = "League Hub";
  EXPECT_EQ(ReadBytes("LEAGUE.CFG"), league::FormatLeagueSettings(hub));
  EXPECT_EQ(Mode("LEAGUE.CFG"), 0600u);
}

// An edit loses no line of the file: a comment of one the door reads, and
// in one it cannot read (a misspelt keyword), every line not the table's.
TEST_F(LeagueEditor, AnEditKeepsCommentsAndEveryLineOfAFileTheDoorCannotRead) {
  const std::string member = "member 700:1/2 " + kKey + " Night Owl BBS";
  const struct {
    const char* what;
    std::string file, kept;
  } cases[] = {
      {"readable", "# the hub of the league\naddress 700:1/1\nhub 700:1/1\nname The Hub\noutbound /ob\ninbound /ib\n" +
                       member + "\n",
       "# the hub of the league\r\n"},
      {"misspelt", "address 700:1/1\nhub 700:1/1\nnmae The Hub\n" + member + "\n",
       "nmae The Hub\r\n" + member + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    WriteBytes("LEAGUE.CFG", c.file);
    Key(" E");
    Answer("3");
    Answer("League Hub");
    Key("X");
    RunLeagueToExit();
    const std::string saved = ReadBytes("LEAGUE.CFG");
    EXPECT_NE(saved.find("name League Hub\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(c.kept), std::string::npos) << saved;
  }
}

TEST(LeagueInit, WritesABoardsFileWithAFreshKeyOnceAndTellsTheMemberLine) {
  TempDir dir;
  std::ostringstream out, err;
  ASSERT_TRUE(WriteNewLeagueFile(SystemFileSystem(), dir.path(), out, err)) << err.str();
  std::string problem;
  auto settings = league::ParseLeagueSettings(dir.read("LEAGUE.CFG"), problem);
  ASSERT_TRUE(settings) << problem;
  EXPECT_TRUE(league::IsKeyText(settings->key));
  EXPECT_NE(out.str().find("member 700:1/2 " + settings->key + " My BBS"), std::string::npos) << out.str();
  struct stat st;
  ASSERT_EQ(::stat((dir.path() + "/LEAGUE.CFG").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string first = dir.read("LEAGUE.CFG");
  std::ostringstream again;
  ASSERT_TRUE(WriteNewLeagueFile(SystemFileSystem(), dir.path(), again, err));
  EXPECT_EQ(dir.read("LEAGUE.CFG"), first);
  EXPECT_NE(again.str().find("kept as it is"), std::string::npos);
  // Two boards never draw the same key.
  TempDir other;
  ASSERT_TRUE(WriteNewLeagueFile(SystemFileSystem(), other.path(), out, err));
  EXPECT_NE(other.read("LEAGUE.CFG"), first);

  using Kind = EditorCommand::Kind;
  EXPECT_EQ(ReadEditorCommand({"--league"}).kind, Kind::kLeague);
  const EditorCommand init = ReadEditorCommand({"--init", "--league", "/srv/door"});
  EXPECT_EQ(init.kind, Kind::kInit);
  EXPECT_TRUE(init.league);
  EXPECT_EQ(init.directory, "/srv/door");
  EXPECT_FALSE(ReadEditorCommand({"--init", "/srv/door"}).league);
  EXPECT_EQ(ReadEditorCommand({"--league", "x"}).kind, Kind::kWrong);
}

}  // namespace
}  // namespace zarvo
