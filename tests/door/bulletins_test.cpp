// The result box appended to the plain and the ANSI bulletin.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

const std::array<std::string, 5> kNotice = {
    std::string(53, 'a'), "JOHN DOE opened the safe!", "", std::string(53, ' '),
    std::string(52, 'e') + "!"};

std::string PlainBox() {
  std::vector<std::string> lines = {
      "  \xda\xc4\xc4\xc4\xc2" + std::string(54, '\xc4') + "\xc2\xc4\xc4\xc4\xbf"};
  for (const std::string& notice : kNotice) {
    std::string padded = notice;
    padded.resize(53, ' ');
    lines.push_back("  \xb3 O \xb3 " + padded + "\xb3 O \xb3");
  }
  lines.push_back("  \xc0\xc4\xc4\xc4\xc1" + std::string(54, '\xc4') + "\xc1\xc4\xc4\xc4\xd9");
  lines.push_back(" ");
  return DosText(lines);
}

std::string AnsiBox() {
  std::vector<std::string> lines;
  std::string plain = PlainBox();
  for (std::size_t start = 0, row = 0; row < 7; ++row) {
    std::size_t end = plain.find("\r\n", start);
    lines.push_back("  \x1b[1;37;44m" + plain.substr(start + 2, end - start - 2) + "\x1b[1;37;40m");
    start = end + 2;
  }
  lines.push_back("\x1b[40m \x1b[0m");
  return DosText(lines);
}

class BulletinsTest : public DoorTest {
 protected:
  BulletinsTest() {
    game = [](Door& d) {
      d.shown.noticeLines = kNotice;
      d.WriteBulletins();
      d.ExitToBbs();
    };
  }
};

TEST_F(BulletinsTest, EachGameAppendsOneBoxToEachFile) {
  EXPECT_EQ(Run(), 0);
  FakeConsole pc;
  Door again(pc, opener, files, game);
  EXPECT_EQ(again.Run(""), 0);
  EXPECT_EQ(dir.read("BULLETIN.TXT"), PlainBox() + PlainBox());
  EXPECT_EQ(dir.read("BULLETIN.ANS"), AnsiBox() + AnsiBox());
  const std::string written = dir.read("BULLETIN.TXT");
  for (std::size_t start = 0, row = 0; row < 7; ++row, start += 68)
    EXPECT_EQ(written.find("\r\n", start), start + 66) << row;
}

TEST_F(BulletinsTest, StartUpNoticeIsBlank) {
  game = [](Door& d) {
    d.WriteBulletins();
    d.ExitToBbs();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(dir.read("BULLETIN.TXT").find("  \xb3 O \xb3" + std::string(54, ' ') + "\xb3 O \xb3\r\n"),
            std::string::npos);
}

TEST_F(BulletinsTest, LocalTestModeOpensNeither) {
  auto config = DefaultConfig();
  config[9] = "NOSUCH\\B.TXT";
  dir.writeLines("DOOR.CFG", config);
  EXPECT_EQ(Run("LOCAL"), 0);
  EXPECT_FALSE(dir.exists("BULLETIN.ANS"));
}

TEST_F(BulletinsTest, BulletinThatCannotBeOpenedIsTheTrap) {
  for (auto [path, code] : std::vector<std::pair<std::string, int>>{
           {"NOSUCH\\B.TXT", error_code::kPathNotFound}, {"", error_code::kBadFileName}}) {
    SCOPED_TRACE(path);
    dir.remove("door.err");
    auto config = DefaultConfig();
    config[9] = path;
    dir.writeLines("DOOR.CFG", config);
    FakeConsole pc;
    Door run(pc, opener, files, game);
    EXPECT_EQ(run.Run(""), 1);
    EXPECT_EQ(dir.read("door.err"), ErrorRecord(code));
    EXPECT_FALSE(dir.exists("BULLETIN.ANS"));
  }
}

}  // namespace
}  // namespace zarvo
