// A caller's name and city, chosen at sign-up, reach the next caller's
// terminal ("The Last Player was..."), the bulletins that the BBS shows and
// the sysop's door.log: as text only, never as controls that act there.
#include <gtest/gtest.h>

#include <regex>

#include "tests/game/game_call.h"
#include "tests/game/records.h"

namespace zarvo {
namespace {

// A drop-file line as a hostile caller makes it, and the text it stands for.
struct Hostile {
  const char* what;
  std::string typed;
  std::string shown;
};

const std::vector<Hostile> kHostile = {
    {"clipboard write", "\x1b]52;c;cm0gLXJmIH4=\x07", "?]52;c;cm0gLXJmIH4=?"},
    {"window title", "\x1b]2;root@board\x1b\\", "?]2;root@board?\\"},
    {"clear screen", "EVE\x1b[2J", "EVE?[2J"},
    {"key redefinition", "\x1b[0;59;\"dir\";13p", "?[0;59;\"dir\";13p"},
    {"C0 controls", std::string("A\0B\x01\x07\x08\x09\x0b\x0c\x0e\x1a\x1b\x1f\rZ", 15),
     "A?B???????????Z"},
    // Code page 437 glyphs, not controls: the C1 introducer's byte is ¢.
    {"high bytes", "\x9b" "2J\xff\x80", "\x9b" "2J\xff\x80"},
    {"DEL", "RUB\x7fOUT", "RUB?OUT"},
};

// True when `bytes` holds no control byte but the CR LF line ends (and, in
// an ANSI bulletin, the door's own colour sequences).
::testing::AssertionResult OnlyText(std::string bytes, bool ansi = false) {
  if (ansi) bytes = std::regex_replace(bytes, std::regex("\x1b\\[[0-9;]*m"), "");
  bytes = std::regex_replace(bytes, std::regex("\r\n"), "");
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x20 || byte == 0x7f)
      return ::testing::AssertionFailure() << "control byte " << int(byte) << " at " << at;
  }
  return ::testing::AssertionSuccess();
}

// The line of the main screen that names the last player.
std::string LastPlayerLine(const std::string& name) {
  return "\x1b[1;33;40m     " + name + "\r\n";
}

TEST(CallerText, AHostileNameAndCityActNowhere) {
  for (const Hostile& h : kHostile) {
    SCOPED_TRACE(h.what);
    Installation installation;
    Caller hostile;
    hostile.name = "X" + h.typed;
    hostile.city = h.typed + "Y";
    {
      Call call(installation, hostile);
      EXPECT_EQ(call.play("Q\r"), 0);
    }
    const std::string name = "X" + h.shown, city = h.shown + "Y";
    EXPECT_EQ(installation.dir.read("LASTPLAY.DAT"), name + "\r\n");
    auto notices = NoticesIn(installation.dir.read("BULLETIN.TXT"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0][0], NoticeLine(name + " From: " + city));
    auto log = LinesOf(installation.dir.read("door.log"));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], " * " + name);
    EXPECT_EQ(log[2], " * Calling from...........: " + city);
    for (const char* file : {"LASTPLAY.DAT", "BULLETIN.TXT", "door.log"})
      EXPECT_TRUE(OnlyText(installation.dir.read(file))) << file;
    const std::string ansiBulletin = installation.dir.read("BULLETIN.ANS");
    EXPECT_NE(ansiBulletin.find(name), std::string::npos);
    EXPECT_TRUE(OnlyText(ansiBulletin, /*ansi=*/true));

    // The next caller is told of the last player as text.
    Call next(installation);
    EXPECT_EQ(next.play("Q\r"), 0);
    EXPECT_NE(next.link.sent.find(LastPlayerLine(name)), std::string::npos);
    if (h.typed != h.shown) {
      EXPECT_EQ(next.link.sent.find(h.typed), std::string::npos);
    }
  }
}

// A LASTPLAY.DAT of an earlier version, or one planted, is shown cleaned.
TEST(CallerText, AnOldLastPlayerFileIsShownAsText) {
  Installation installation;
  installation.dir.write("LASTPLAY.DAT", "\x1b]0;owned\x07OLD\x1b[2J\x7f\r\n");
  Call call(installation);
  EXPECT_EQ(call.play("Q\r"), 0);
  EXPECT_NE(call.link.sent.find(LastPlayerLine("?]0;owned?OLD?[2J?")), std::string::npos);
  EXPECT_EQ(call.link.sent.find("\x1b]0;"), std::string::npos);
}

}  // namespace
}  // namespace zarvo
