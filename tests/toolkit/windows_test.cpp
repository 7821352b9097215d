#include <gtest/gtest.h>

#include "tests/toolkit/screen_rows.h"
#include "toolkit/screen/frames.h"
#include "toolkit/screen/text_placement.h"

namespace zarvo {
namespace {

using namespace zarvo::testing;

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillScreen(screen());
    screen().moveCursor(7, 9);
    screen().setColours(3, 2);
  }
  CellScreen& screen() { return pc.screen(); }
  void ExpectCursorAndColoursUntouched() {
    EXPECT_EQ(screen().cursorRow(), 7);
    EXPECT_EQ(screen().cursorCol(), 9);
    EXPECT_EQ(screen().foreground(), 3);
    EXPECT_EQ(screen().background(), 2);
  }
  void Window(int top, int left, int bottom, int right, int style, int fg, int bg,
              const std::string& title = "") {
    DrawWindow(pc, Box{std::int16_t(top), std::int16_t(left), std::int16_t(bottom), std::int16_t(right)},
               std::int16_t(style), Colours{std::int16_t(fg), std::int16_t(bg)}, title);
  }
  FakeConsole pc;
  const std::string untouched = RowOf(kUntouched);
  const std::string plainAttrs = RowOf(7);
};

TEST_F(WindowsTest, PutTextRunsOnIntoTheNextRowWithoutScrolling) {
  PutText(pc, "abcde", 3, 78, 0x4E);
  EXPECT_EQ(Chars(screen(), 3), Place(untouched, 78, "abc"));
  EXPECT_EQ(Attrs(screen(), 3), Place(plainAttrs, 78, "\x4E\x4E\x4E"));
  EXPECT_EQ(Chars(screen(), 4), Place(untouched, 1, "de"));
  // Past the last cell of the screen the text is dropped; row 1 stays where it is.
  PutText(pc, "wxyz", 25, 79, 0x1F);
  EXPECT_EQ(Chars(screen(), 25), Place(untouched, 79, "wx"));
  EXPECT_EQ(Chars(screen(), 1), untouched);
  PutText(pc, "", 10, 10, 0x1F);
  EXPECT_EQ(Chars(screen(), 10), untouched);
  ExpectCursorAndColoursUntouched();
}

struct PrintAtCase {
  std::int16_t column;
  int length;
  std::int16_t used;
};

TEST_F(WindowsTest, PrintAtCentresAndReturnsTheColumnUsed) {
  const PrintAtCase cases[] = {
      {0, 25, 28},    // 40 - floor(12.5)
      {0, 24, 28},    // 40 - 12
      {-20, 11, 15},  // centred on column 20
      {-20, 10, 15},
      {33, 11, 33},   // a positive column is used as given
  };
  for (const PrintAtCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << ", length " << c.length);
    FillScreen(screen());
    std::string text = Repeat(c.length, 'T');
    EXPECT_EQ(PrintAt(pc, 5, c.column, Colours{14, 9}, text), c.used);
    EXPECT_EQ(Chars(screen(), 5), Place(untouched, c.used, text));
    // Background 9 loses its top bit: yellow on blue.
    EXPECT_EQ(Attrs(screen(), 5), Place(plainAttrs, c.used, Repeat(c.length, '\x1E')));
    EXPECT_EQ(screen().cursorRow(), 5);
    EXPECT_EQ(screen().cursorCol(), c.used + c.length);
    EXPECT_EQ(screen().foreground(), 14);
    EXPECT_EQ(screen().background(), 1);
  }
}

TEST_F(WindowsTest, PrintAtPastColumn80GoesOnInTheNextRow) {
  PrintAt(pc, 8, 77, Colours{15, 0}, "123456");
  EXPECT_EQ(Chars(screen(), 8), Place(untouched, 77, "1234"));
  EXPECT_EQ(Chars(screen(), 9), Place(untouched, 1, "56"));
  EXPECT_EQ(screen().cursorRow(), 9);
  EXPECT_EQ(screen().cursorCol(), 3);
}

TEST_F(WindowsTest, ShadowedDoubleWindow) {
  Window(2, 5, 9, 76, 5, 15, 1, "");
  const std::string frameAttrs = Repeat(72, '\x1F');
  EXPECT_EQ(Chars(screen(), 1), untouched);
  EXPECT_EQ(Chars(screen(), 2), Place(untouched, 5, "\xC9" + Repeat(70, '\xCD') + "\xBB"));
  EXPECT_EQ(Attrs(screen(), 2), Place(plainAttrs, 5, frameAttrs));
  for (int row = 3; row <= 8; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Chars(screen(), row), Place(untouched, 4, " \xBA" + Repeat(70, ' ') + "\xBA"));
    EXPECT_EQ(Attrs(screen(), row), Place(plainAttrs, 4, '\0' + frameAttrs));
  }
  EXPECT_EQ(Chars(screen(), 9), Place(untouched, 4, " \xC8" + Repeat(70, '\xCD') + "\xBC"));
  EXPECT_EQ(Attrs(screen(), 9), Place(plainAttrs, 4, '\0' + frameAttrs));
  // The bottom strip: right - left spaces from column 4, so up to column 74.
  EXPECT_EQ(Chars(screen(), 10), Place(untouched, 4, Repeat(71, ' ')));
  EXPECT_EQ(Attrs(screen(), 10), Place(plainAttrs, 4, Repeat(71, '\0')));
  EXPECT_EQ(Chars(screen(), 11), untouched);
  ExpectCursorAndColoursUntouched();
}

TEST_F(WindowsTest, FrameStylesAndTheirShadows) {
  struct StyleCase {
    int style;
    std::string top, middle, bottom;
    bool shadow;
  };
  const StyleCase cases[] = {
      {1, "\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC", false},
      {2, "\xD5\xCD\xCD\xB8", "\xB3  \xB3", "\xD4\xCD\xCD\xBE", false},
      {3, "\xD6\xC4\xC4\xB7", "\xBA  \xBA", "\xD3\xC4\xC4\xBD", false},
      {4, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9", false},
      {6, "\xD5\xCD\xCD\xB8", "\xB3  \xB3", "\xD4\xCD\xCD\xBE", true},
      {7, "\xD6\xC4\xC4\xB7", "\xBA  \xBA", "\xD3\xC4\xC4\xBD", true},
      {8, "\xDA\xC4\xC4\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9", true},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    FillScreen(screen());
    Window(10, 20, 12, 23, c.style, 7, 0);
    const std::string side = c.shadow ? " " : ".";
    EXPECT_EQ(Chars(screen(), 10), Place(untouched, 20, c.top));
    EXPECT_EQ(Chars(screen(), 11), Place(untouched, 19, side + c.middle));
    EXPECT_EQ(Chars(screen(), 12), Place(untouched, 19, side + c.bottom));
    EXPECT_EQ(Chars(screen(), 13), c.shadow ? Place(untouched, 19, "   ") : untouched);
  }
}

TEST_F(WindowsTest, StyleZeroClearsTheRectangleOnly) {
  Window(4, 10, 6, 14, 0, 15, 4, "Title");
  for (int row = 4; row <= 6; ++row) {
    EXPECT_EQ(Chars(screen(), row), Place(untouched, 10, "     "));
    EXPECT_EQ(Attrs(screen(), row), Place(plainAttrs, 10, Repeat(5, '\x4F')));
  }
  EXPECT_EQ(Chars(screen(), 7), untouched);
  EXPECT_EQ(Chars(screen(), 3), untouched);
}

TEST_F(WindowsTest, NarrowWindows) {
  Window(3, 10, 4, 20, 1, 7, 0);  // no middle rows
  EXPECT_EQ(Chars(screen(), 3), Place(untouched, 10, "\xC9" + Repeat(9, '\xCD') + "\xBB"));
  EXPECT_EQ(Chars(screen(), 4), Place(untouched, 10, "\xC8" + Repeat(9, '\xCD') + "\xBC"));
  Window(10, 30, 12, 31, 4, 7, 0);  // corners only
  EXPECT_EQ(Chars(screen(), 10), Place(untouched, 30, "\xDA\xBF"));
  EXPECT_EQ(Chars(screen(), 11), Place(untouched, 30, "\xB3\xB3"));
  EXPECT_EQ(Chars(screen(), 12), Place(untouched, 30, "\xC0\xD9"));
}

TEST_F(WindowsTest, TitleIsWrittenAsGivenAndNeverCut) {
  Window(5, 10, 7, 20, 1, 14, 1, " A much longer title ");
  EXPECT_EQ(Chars(screen(), 5),
            Place(untouched, 10, "\xC9\xCD\xCD A much longer title "));
  EXPECT_EQ(Attrs(screen(), 5), Place(plainAttrs, 10, Repeat(24, '\x1E')));
}

TEST_F(WindowsTest, DividerStyles) {
  struct DividerCase {
    int style;
    char line, first, last;
  };
  const DividerCase cases[] = {
      {1, '\xCD', '\xCC', '\xB9'}, {2, '\xCD', '\xC6', '\xB5'}, {3, '\xC4', '\xC7', '\xB6'},
      {4, '\xC4', '\xC3', '\xB4'}, {5, '\xBA', '\xCB', '\xCA'}, {6, '\xBA', '\xD2', '\xD0'},
      {7, '\xB3', '\xD1', '\xCF'}, {8, '\xB3', '\xC2', '\xC1'},
  };
  for (const DividerCase& c : cases) {
    SCOPED_TRACE(c.style);
    FillScreen(screen());
    if (c.style <= 4) {
      DrawDivider(pc, Box{5, 10, 5, 20}, std::int16_t(c.style), Colours{15, 1});
      EXPECT_EQ(Chars(screen(), 5), Place(untouched, 10, c.first + Repeat(9, c.line) + c.last));
      EXPECT_EQ(Attrs(screen(), 5), Place(plainAttrs, 10, Repeat(11, '\x1F')));
    } else {
      DrawDivider(pc, Box{5, 30, 10, 30}, std::int16_t(c.style), Colours{15, 1});
      std::string column;
      for (int row = 4; row <= 11; ++row) column += screen().cell(row, 30).ch;
      EXPECT_EQ(column, '.' + (c.first + Repeat(4, c.line) + c.last) + '.');
      EXPECT_EQ(screen().cell(7, 30).attr, 0x1F);
      EXPECT_EQ(Chars(screen(), 7), Place(untouched, 30, std::string(1, c.line)));
    }
  }
  ExpectCursorAndColoursUntouched();
}

}  // namespace
}  // namespace zarvo
