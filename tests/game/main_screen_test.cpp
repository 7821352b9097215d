// The main screen, its menu and the two information screens, as the caller
// receives them in ANSI and in plain mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/game_call.h"

namespace zarvo {
namespace {

class MainScreen : public ::testing::TestWithParam<Graphics> {
 protected:
  std::string golden(const std::string& name) const { return Golden(name, GetParam()); }
  Installation installation;
};

TEST_P(MainScreen, QuitStraightAway) {
  Call call(installation, CallerWith(GetParam()));
  EXPECT_EQ(call.play("Q\r"), 0);
  auto screens = call.screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(SameScreen(screens[0], golden("main_screen") + "Q\r\n"));
  EXPECT_TRUE(SameScreen(screens[1], golden("quit")));
}

TEST_P(MainScreen, InformationScreensLeadBackToAFreshMainScreen) {
  Call call(installation, CallerWith(GetParam()));
  EXPECT_EQ(call.play("I\r\rv\rok\rQ\r"), 0);
  auto screens = call.screens();
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_TRUE(SameScreen(screens[0], golden("main_screen") + "I\r\n"));
  EXPECT_TRUE(SameScreen(screens[1], golden("instructions") + "\r\n"));
  EXPECT_TRUE(SameScreen(screens[2], golden("main_screen") + "v\r\n"));
  EXPECT_TRUE(SameScreen(screens[3], golden("version") + "ok\r\n"));
  EXPECT_TRUE(SameScreen(screens[4], golden("main_screen") + "Q\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Graphics, MainScreen, ::testing::Values(Graphics::kAnsi, Graphics::kPlain),
                         GraphicsName);

TEST(MainScreenUtf8, DecodedItIsTheCodePage437ScreenWithEachClearFollowedByOneThatClears) {
  // Each call leaves its caller as the last player: one installation each.
  Installation first, second;
  Call cp437(first), utf8(second);
  utf8.terminal = TerminalSetting::kUtf8;
  EXPECT_EQ(cp437.play("I\r\rQ\r"), 0);
  EXPECT_EQ(utf8.play("I\r\rQ\r"), 0);
  const std::string clear = "\f\x1b[H\x1b[2J";
  std::string received = utf8.link.sent;
  std::size_t clears = 0;
  for (std::size_t at = received.find(clear); at != std::string::npos; at = received.find(clear, at + 1)) {
    received.replace(at, clear.size(), "\f");
    ++clears;
  }
  EXPECT_EQ(clears, cp437.screens().size());
  EXPECT_EQ(received.find('\f'), cp437.link.sent.find('\f'));
  EXPECT_EQ(std::count(received.begin(), received.end(), '\f'), static_cast<long>(clears));
  // Decoded as UTF-8, every screen is the code page 437 one decoded as code page 437.
  EXPECT_TRUE(SameScreen(Convert(received, "UTF-8", "CP437"), cp437.link.sent));
  EXPECT_TRUE(received == Convert(cp437.link.sent, "CP437", "UTF-8"));
}

TEST(MainScreenChoice, OnlyTheWholeLetterCounts) {
  Installation installation;
  Call call(installation);
  // "P " and "PLAY" and the empty line redraw; "x" too; lower-case "p" plays.
  EXPECT_EQ(call.play("P \rPLAY\r\rx\rp\r1\r1\r1\rn\rq\r"), 0);
  auto screens = call.screens();
  ASSERT_EQ(screens.size(), 8u);
  const std::string main = Golden("main_screen", Graphics::kAnsi);
  const char* answers[] = {"P ", "PLAY", "", "x", "p"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameScreen(screens[i], main + answers[i] + "\r\n")) << i;
  EXPECT_NE(screens[5].find("Attempt Number"), std::string::npos);
  // The six seconds of dialling cost the caller the 29th minute.
  EXPECT_NE(screens[6].find("[\x1b[1;36;40m28  Min Remaining - Your Whim ?"), std::string::npos);
  EXPECT_TRUE(SameScreen(screens[7], Golden("quit", Graphics::kAnsi)));
}

TEST(MainScreenState, ScramblerAndEmptyContentsShowAsTheyAre) {
  Installation installation;
  installation.setSettings({"12", "34", "56", "", "Y", "y", "3"});
  Call call(installation);
  EXPECT_EQ(call.play("Q\r"), 0);
  const std::string main = call.screens().at(0);
  EXPECT_NE(main.find("\xB4\x1b[1;36;40m     Combination Scrambler is..\r\n"), std::string::npos);
  EXPECT_NE(main.find("\x1b[1;33;40m     On!\r\n"), std::string::npos);
  // The contents line is the five blanks and nothing after them.
  EXPECT_NE(main.find("\xC4\xC4\xB4\x1b[1;33;40m     \r\n"), std::string::npos);
}

TEST(MainScreenState, SysopSeesTheCombinationAndThePictureInItsColours) {
  Installation installation;
  Call call(installation);
  call.console.type("Q\r");
  EXPECT_EQ(call.play("", "LOCAL"), 0);
  // Local test mode: the sysop's screen only, the caller's line untouched.
  EXPECT_EQ(call.link.sent, "");
  const CellScreen& screen = call.console.screen();
  EXPECT_EQ(screen.rowText(1).substr(0, 28), " Combination: [12] [34] [56]");
  // The quit screen's picture: 17 blanks in white on black, then the safe in
  // bright white on blue.
  int top = 0;
  for (int row = 2; row <= 23 && !top; ++row)
    if (screen.cell(row, 18).ch == 0xDA) top = row;
  ASSERT_NE(top, 0) << "the wide picture is not on the local screen";
  EXPECT_EQ(screen.cell(top, 17).attr, MakeAttribute(15, 0));
  EXPECT_EQ(screen.cell(top, 18).attr, MakeAttribute(15, 1));
  EXPECT_EQ(screen.cell(top + 13, 62).ch, 0xD9);
}

}  // namespace
}  // namespace zarvo
