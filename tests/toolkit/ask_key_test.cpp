#include <gtest/gtest.h>

#include "tests/toolkit/screen_rows.h"
#include "toolkit/screen/ask_key.h"

namespace zarvo {
namespace {

using namespace zarvo::testing;

TEST(AskKey, CentredPromptWithTheKeyEchoedBetweenTheBrackets) {
  FakeConsole pc;
  FillScreen(pc.screen());
  std::vector<int> waitingAt;
  RecordKeyPromptWaits(pc, waitingAt);
  pc.type("q");
  const std::string prompt = "Which file shall we edit?";  // 25 characters
  const std::string key = AskKey(pc, 10, 0, Colours{14, 12}, prompt);
  // 29 shown: 40 - 14.5 = 25.5 goes to the even 26; the key sits at 26 + 29 - 2.
  EXPECT_EQ(waitingAt, std::vector<int>{1053});
  EXPECT_EQ(key, "q");
  const CellScreen& s = pc.screen();
  EXPECT_EQ(Chars(s, 10), Place(RowOf(kUntouched), 26, prompt + " [q]"));
  EXPECT_EQ(Attrs(s, 10), Place(RowOf(7), 26, Repeat(29, '\x4E')));
  EXPECT_FALSE(s.cursorVisible());
  EXPECT_EQ(s.foreground(), 14);
  EXPECT_EQ(s.background(), 4);
}

TEST(AskKey, OnlyPrintableKeysFromCode33To126AreTaken) {
  for (const std::string taken : {"!", "~"}) {
    SCOPED_TRACE(taken);
    FakeConsole pc;
    pc.onTone = [&] { EXPECT_FALSE(pc.screen().cursorVisible()); };  // hidden while a key is handled
    for (PcKey refused : {PcKey(" "), PcKey("\r"), PcKey("\x1B"), PcKey("\x7F"), PcKey("\x82"),
                          SpecialKey(scan::kUp), PcKey("\t")})
      pc.press(refused);
    pc.press(taken);
    EXPECT_EQ(AskKey(pc, 3, 5, Colours{7, 0}, "Go"), taken);
    EXPECT_EQ(Chirps(pc), 7);
    EXPECT_EQ(Chars(pc.screen(), 3), Place(RowOf(' '), 5, "Go [" + taken + "]"));
  }
}

}  // namespace
}  // namespace zarvo
