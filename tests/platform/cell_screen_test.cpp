#include "platform/cell_screen.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

TEST(CellScreen, WritesInCurrentColoursAndWrapsPastColumn80) {
  CellScreen screen;
  screen.setColours(15, 1);
  screen.moveCursor(3, 79);
  screen.write("abc");
  EXPECT_EQ(screen.cell(3, 79), (Cell{'a', 0x1F}));
  EXPECT_EQ(screen.cell(3, 80), (Cell{'b', 0x1F}));
  EXPECT_EQ(screen.cell(4, 1), (Cell{'c', 0x1F}));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorCol(), 2);
}

TEST(CellScreen, BackgroundLosesItsTopBit) {
  EXPECT_EQ(MakeAttribute(15, 12), 0x4F);
  EXPECT_EQ(MakeAttribute(0, 7), 112);
}

TEST(CellScreen, WindowScrollsAtItsBottomAndLeavesOtherRows) {
  CellScreen screen;
  screen.put(1, 1, 'S', 0x70);
  screen.put(24, 1, 'T', 0x70);
  screen.setWindow(2, 23);
  for (int i = 0; i < 22; ++i) {
    screen.write(std::string(1, static_cast<char>('A' + i)));
    screen.newLine();
  }
  EXPECT_EQ(screen.cell(1, 1).ch, 'S');
  EXPECT_EQ(screen.cell(24, 1).ch, 'T');
  EXPECT_EQ(screen.cell(2, 1).ch, 'B');  // the first line scrolled away
  EXPECT_EQ(screen.cell(22, 1).ch, 'V');
  EXPECT_EQ(screen.cell(23, 1).ch, ' ');
  EXPECT_EQ(screen.cursorRow(), 23);
}

TEST(CellScreen, ControlCodesMoveTheCursorOthersAreGlyphs) {
  CellScreen screen;
  screen.write("ab\x1d" "c\x1b\x07");
  EXPECT_EQ(screen.rowText(1).substr(0, 3), "ac\x1b");
  EXPECT_EQ(screen.takeBells(), 1);
  EXPECT_EQ(screen.takeBells(), 0);
}

TEST(CellScreen, OutOfRangeWritesAreDropped) {
  CellScreen screen;
  screen.put(0, 5, 'x', 7);
  screen.put(26, 5, 'x', 7);
  screen.put(5, 81, 'x', 7);
  screen.put(5, 0, 'x', 7);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' '));
  EXPECT_EQ(screen.cell(0, 0), Cell{});
}

TEST(CellScreen, ClearWindowClearsOnlyItsRows) {
  CellScreen screen;
  for (int row = 1; row <= 25; ++row) screen.put(row, 1, 'x', 7);
  screen.setWindow(2, 23);
  screen.setColours(7, 1);
  screen.clearWindow();
  EXPECT_EQ(screen.cell(1, 1).ch, 'x');
  EXPECT_EQ(screen.cell(2, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(screen.cell(23, 80), (Cell{' ', 0x17}));
  EXPECT_EQ(screen.cell(24, 1).ch, 'x');
  EXPECT_EQ(screen.cursorRow(), 2);
}

}  // namespace
}  // namespace zarvo
