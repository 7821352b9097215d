#include "toolkit/screen/menu.h"

#include <gtest/gtest.h>

#include "tests/toolkit/screen_rows.h"

namespace zarvo {
namespace {

using namespace zarvo::testing;

std::string Padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

const PcKey kDown = SpecialKey(scan::kDown), kUp = SpecialKey(scan::kUp);

class HotKeyMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { FillScreen(pc.screen()); }
  std::int16_t Select() {
    return MenuSelect(pc, MenuFrame{12, 20, 2}, MenuColours{15, 15, 4}, MenuMode::kHotKey, entries, "CDX");
  }
  FakeConsole pc;
  const std::string prompt = "Enter your choice, please";
  const std::vector<std::string> entries = {"", Padded("C) Create", 25), Padded("D) Display", 25),
                                            Padded("X) Exit", 25), prompt};
};

TEST_F(HotKeyMenuTest, LayoutOfTheBoxAndThePrompt) {
  std::vector<int> waitingAt;
  RecordKeyPromptWaits(pc, waitingAt);
  pc.type("d");
  EXPECT_EQ(Select(), 2);
  EXPECT_EQ(waitingAt, std::vector<int>{1749});

  const CellScreen& s = pc.screen();
  const std::string dots = RowOf(kUntouched);
  const std::string across = Repeat(33, '\xCD');
  EXPECT_EQ(Chars(s, 11), dots);
  EXPECT_EQ(Chars(s, 12), Place(dots, 20, "\xD5" + across + "\xB8"));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(Chars(s, 12 + i), Place(dots, 20, "\xB3  " + entries[i] + Repeat(6, ' ') + "\xB3"));
  EXPECT_EQ(Chars(s, 16), Place(dots, 20, "\xC6" + across + "\xB5"));
  EXPECT_EQ(Chars(s, 17), Place(dots, 20, "\xB3 " + prompt + " [d]   \xB3"));
  EXPECT_EQ(Chars(s, 18), Place(dots, 20, "\xD4" + across + "\xBE"));
  EXPECT_EQ(Chars(s, 19), dots);
  for (int row = 12; row <= 18; ++row)
    EXPECT_EQ(Attrs(s, row), Place(RowOf(7), 20, Repeat(35, '\x4F'))) << "row " << row;
  EXPECT_FALSE(s.cursorVisible());
  EXPECT_EQ(s.foreground(), 15);
  EXPECT_EQ(s.background(), 4);
  EXPECT_EQ(Chirps(pc), 0);
}

TEST_F(HotKeyMenuTest, AKeyNotInTheMenuIsEchoedChirpedAndCleared) {
  std::string bracketAtChirp;
  std::string bracketsWhileWaiting;
  pc.onTone = [&] { bracketAtChirp += static_cast<char>(pc.screen().cell(17, 49).ch); };
  pc.onSleep = [&] { bracketsWhileWaiting += static_cast<char>(pc.screen().cell(17, 49).ch); };
  pc.type("Qx");
  EXPECT_EQ(Select(), 3);
  EXPECT_EQ(Chirps(pc), 1);
  EXPECT_EQ(bracketAtChirp, "QQQ");  // three tones of one chirp
  EXPECT_EQ(bracketsWhileWaiting, "  ");
  EXPECT_EQ(pc.screen().cell(17, 49).ch, 'x');
}

TEST(MenuSelect, ATitleMakesTheBoxTwoRowsTallerAndThePromptMayBeWidest) {
  FakeConsole pc;
  FillScreen(pc.screen());
  pc.type("1");
  // Widest is the prompt: 6 + 7 = 13 against 9 + 3 for the title, so right = 25.
  EXPECT_EQ(MenuSelect(pc, MenuFrame{3, 10, 1}, MenuColours{14, 15, 1}, MenuMode::kHotKey,
                       {"Main Menu", "1. Edit", "2. Exit", "Choose"}, "12"),
            1);
  const CellScreen& s = pc.screen();
  const std::string dots = RowOf(kUntouched);
  const std::string across = Repeat(14, '\xCD');
  EXPECT_EQ(Chars(s, 3), Place(dots, 10, "\xC9" + across + "\xBB"));
  EXPECT_EQ(Chars(s, 4), Place(dots, 10, "\xBA   Main Menu  \xBA"));  // centre 18, title at 14
  EXPECT_EQ(Attrs(s, 4), Place(RowOf(7), 10, "\x1F\x1F\x1F\x1F" + Repeat(9, '\x1E') + "\x1F\x1F\x1F"));
  EXPECT_EQ(Chars(s, 5), Place(dots, 10, "\xCC" + across + "\xB9"));
  EXPECT_EQ(Chars(s, 6), Place(dots, 10, "\xBA  1. Edit     \xBA"));
  EXPECT_EQ(Chars(s, 7), Place(dots, 10, "\xBA  2. Exit     \xBA"));
  EXPECT_EQ(Chars(s, 8), Place(dots, 10, "\xCC" + across + "\xB9"));
  EXPECT_EQ(Chars(s, 9), Place(dots, 10, "\xBA  Choose [1]  \xBA"));
  EXPECT_EQ(Chars(s, 10), Place(dots, 10, "\xC8" + across + "\xBC"));
  EXPECT_EQ(Chars(s, 11), dots);
}

TEST(MenuSelect, DividersAreDoubleAndMeetTheFramesVerticals) {
  struct DividerCase {
    int style;
    char first, last;
  };
  const DividerCase cases[] = {
      {1, '\xCC', '\xB9'}, {2, '\xC6', '\xB5'}, {3, '\xCC', '\xB9'}, {4, '\xC6', '\xB5'},
      {5, '\xCC', '\xB9'}, {6, '\xC6', '\xB5'}, {7, '\xCC', '\xB9'}, {8, '\xC6', '\xB5'},
  };
  for (const DividerCase& c : cases) {
    SCOPED_TRACE(c.style);
    FakeConsole pc;
    pc.type("A");
    MenuSelect(pc, MenuFrame{3, 10, std::int16_t(c.style)}, MenuColours{7, 7, 0}, MenuMode::kHotKey,
               {"T", "A) One", "Go"}, "A");
    const std::string divider = c.first + Repeat(10, '\xCD') + c.last;
    EXPECT_EQ(Span(pc.screen(), 5, 10, 21), divider);  // under the title
    EXPECT_EQ(Span(pc.screen(), 7, 10, 21), divider);  // above the prompt
  }
}

struct BarCase {
  const char* what;
  std::vector<PcKey> keys;
  MenuMode mode;
  std::int16_t answer;
  int chirps;
};

TEST(MenuSelect, BarModeKeys) {
  const BarCase cases[] = {
      {"Enter picks the first entry", {"\r"}, MenuMode::kBar, 1, 0},
      {"Down moves the bar", {kDown, "\r"}, MenuMode::kBar, 2, 0},
      {"Down on the last entry wraps to the first", {kDown, kDown, kDown, "\r"}, MenuMode::kBar, 1, 0},
      {"Up on the first entry wraps to the last", {kUp, "\r"}, MenuMode::kBar, 3, 0},
      {"capital P and H move as Down and Up", {"P", "P", "H", "\r"}, MenuMode::kBar, 2, 0},
      {"Esc leaves a menu that allows it", {"\x1B"}, MenuMode::kBarOrEsc, 0, 0},
      {"Esc is refused otherwise", {"\x1B", "\r"}, MenuMode::kBar, 1, 1},
      {"other keys chirp", {"x", SpecialKey(scan::kF1), "p", "\r"}, MenuMode::kBar, 1, 3},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeConsole pc;
    pc.screen().moveCursor(24, 70);
    pc.screen().setColours(2, 3);
    for (const PcKey& key : c.keys) pc.press(key);
    EXPECT_EQ(MenuSelect(pc, MenuFrame{5, 10, 4}, MenuColours{7, 15, 1}, c.mode, {"", "One", "Two", "Three"}),
              c.answer);
    EXPECT_EQ(Chirps(pc), c.chirps);
    EXPECT_EQ(pc.pendingKeys(), 0u);

    const CellScreen& s = pc.screen();
    const std::string blank = RowOf(' ');
    EXPECT_EQ(Chars(s, 5), Place(blank, 10, "\xDA" + Repeat(9, '\xC4') + "\xBF"));
    const char* names[] = {"One", "Two", "Three"};
    // The bar stays where it was when the menu ended (on entry 1 after Esc).
    int barOn = c.answer == 0 ? 1 : c.answer;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Chars(s, 5 + i), Place(blank, 10, "\xB3" + Padded(std::string("  ") + names[i - 1], 9) + "\xB3"));
      char bar = i == barOn ? '\x70' : '\x17';
      EXPECT_EQ(Attrs(s, 5 + i), Place(RowOf(7), 10, '\x1F' + Repeat(9, bar) + '\x1F')) << i;
    }
    EXPECT_EQ(Chars(s, 9), Place(blank, 10, "\xC0" + Repeat(9, '\xC4') + "\xD9"));
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.cursorCol(), 70);
    EXPECT_EQ(s.foreground(), 2);
    EXPECT_EQ(s.background(), 3);
  }
}

TEST(MenuSelect, BarModeWithATitle) {
  FakeConsole pc;
  pc.press(kDown);
  pc.press("\r");
  EXPECT_EQ(MenuSelect(pc, MenuFrame{5, 10, 4}, MenuColours{14, 15, 1}, MenuMode::kBar, {"Pick", "One", "Two"}), 2);
  const CellScreen& s = pc.screen();
  const std::string blank = RowOf(' ');
  // Widest: the title, 4 + 3; right = 19, centre 14.5 goes to 14, the title to 12.
  EXPECT_EQ(Chars(s, 5), Place(blank, 10, "\xDA" + Repeat(8, '\xC4') + "\xBF"));
  EXPECT_EQ(Chars(s, 6), Place(blank, 10, "\xB3 Pick   \xB3"));
  EXPECT_EQ(Chars(s, 7), Place(blank, 10, "\xC6" + Repeat(8, '\xCD') + "\xB5"));
  EXPECT_EQ(Chars(s, 8), Place(blank, 10, "\xB3  One   \xB3"));
  EXPECT_EQ(Chars(s, 9), Place(blank, 10, "\xB3  Two   \xB3"));
  EXPECT_EQ(Attrs(s, 9), Place(RowOf(7), 10, '\x1F' + Repeat(8, '\x70') + '\x1F'));
  EXPECT_EQ(Chars(s, 10), Place(blank, 10, "\xC0" + Repeat(8, '\xC4') + "\xD9"));
}

}  // namespace
}  // namespace zarvo
