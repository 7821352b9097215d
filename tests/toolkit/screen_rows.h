#pragma once
// Whole rows of the cell model as text and as attributes, and expected rows
// built from a background with pieces placed at columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/fake_console.h"

namespace zarvo::testing {

constexpr char kUntouched = '.';  // what FillScreen leaves in every cell

// Fills every cell with '.' in attribute 7, so that untouched cells show.
inline void FillScreen(CellScreen& screen) {
  for (int row = 1; row <= CellScreen::kRows; ++row)
    for (int col = 1; col <= CellScreen::kCols; ++col) screen.put(row, col, kUntouched, 7);
}

inline std::string Chars(const CellScreen& screen, int row) { return screen.rowText(row); }

inline std::string Attrs(const CellScreen& screen, int row) {
  std::string attrs;
  for (int col = 1; col <= CellScreen::kCols; ++col)
    attrs += static_cast<char>(screen.cell(row, col).attr);
  return attrs;
}

// The characters from `first` to `last` column of a row.
inline std::string Span(const CellScreen& screen, int row, int first, int last) {
  return screen.rowText(row).substr(static_cast<std::size_t>(first - 1),
                                    static_cast<std::size_t>(last - first + 1));
}

// An 80-column row of `fill`.
inline std::string RowOf(char fill) { return std::string(CellScreen::kCols, fill); }

// `row` with `piece` written from `column` on.
inline std::string Place(std::string row, int column, std::string_view piece) {
  row.replace(static_cast<std::size_t>(column - 1), piece.size(), piece);
  return row;
}

inline std::string Repeat(int count, char ch) { return std::string(static_cast<std::size_t>(count), ch); }

// Where the cursor waits for each key of a key prompt, as row * 100 +
// column; it must be shown there with the prompt's thin underline.
inline void RecordKeyPromptWaits(FakeConsole& pc, std::vector<int>& waitingAt) {
  pc.onSleep = [&pc, &waitingAt] {
    const CellScreen& s = pc.screen();
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorStartLine(), 7);
    EXPECT_EQ(s.cursorEndLine(), 7);
    waitingAt.push_back(s.cursorRow() * 100 + s.cursorCol());
  };
}

// Error chirps sounded: three tones each.
inline int Chirps(const FakeConsole& pc) { return static_cast<int>(pc.tones.size()) / 3; }

}  // namespace zarvo::testing
