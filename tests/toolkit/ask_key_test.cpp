#include <gtest/gtest.h>

#include "tests/toolkit/screen_rows.h"
#include "toolkit/screen/field_input.h"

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
  std::int16_t column = 0;
  std::string key;
  AskKey(pc, 10, column, 14, 12, prompt, key);
  // 29 shown: 40 - 14.5 = 25.5 goes to the even 26; the key sits at 26 + 29 - 2.
  EXPECT_EQ(column, 26);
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
    std::int16_t column = 5;
    std::string key;
    AskKey(pc, 3, column, 7, 0, "Go", key);
    EXPECT_EQ(key, taken);
    EXPECT_EQ(Chirps(pc), 7);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(Chars(pc.screen(), 3), Place(RowOf(' '), 5, "Go [" + taken + "]"));
  }
}

}  // namespace
}  // namespace zarvo
