#include <gtest/gtest.h>

#include <optional>

#include "tests/toolkit/screen_rows.h"
#include "toolkit/screen/edit_field.h"

namespace zarvo {
namespace {

using namespace zarvo::testing;

const PcKey kLeft = SpecialKey(scan::kLeft), kRight = SpecialKey(scan::kRight),
            kHome = SpecialKey(scan::kHome), kEnd = SpecialKey(scan::kEnd),
            kIns = SpecialKey(scan::kIns), kDel = SpecialKey(scan::kDel),
            kCtrlLeft = SpecialKey(scan::kCtrlLeft), kCtrlRight = SpecialKey(scan::kCtrlRight),
            kBackspace = "\b", kEsc = "\x1B", kCtrlD = "\x04", kCtrlT = "\x14", kEnter = "\r";

std::string Padded(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

struct EditCase {
  const char* what;
  std::optional<std::string> start;  // edit mode from this value; none: a blank field
  std::vector<PcKey> keys;           // Enter follows
  std::string value;
  int cursor;  // column after the field start when Enter came
  int chirps;
};

// Plays a case on a field of width 10 at row 5 from column 10 (markers at 9
// and 20) that holds `longest` characters, and checks what it returns and
// shows.
void ExpectEdit(const EditCase& c, int longest, const std::string& shown) {
  SCOPED_TRACE(c.what);
  FakeConsole pc;
  for (const PcKey& key : c.keys) pc.press(key);
  pc.press(kEnter);
  const std::int16_t width = c.start ? -10 : 10;
  EXPECT_EQ(EditField(pc, 5, 10, width, Colours{15, 1}, "", c.start.value_or("ignored"), longest), c.value);
  EXPECT_EQ(Chirps(pc), c.chirps);
  EXPECT_EQ(pc.pendingKeys(), 0u);
  const CellScreen& s = pc.screen();
  EXPECT_EQ(s.cursorCol() - 10, c.cursor);
  EXPECT_FALSE(s.cursorVisible());
  EXPECT_EQ(Chars(s, 5), Place(RowOf(' '), 9, "\x10" + Padded(shown, 10) + "\x11"));
  EXPECT_EQ(Attrs(s, 5), Place(RowOf(7), 9, Repeat(12, '\x1F')));
}

const std::string kAlphabet = "abcdefghijklmnopqrstuvwxyz";

// The keys of `text`, then the keys of `then`.
std::vector<PcKey> Typed(const std::string& text, std::vector<PcKey> then = {}) {
  std::vector<PcKey> keys;
  for (char ch : text) keys.push_back(std::string(1, ch));
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

// A field of width 10 at row 5 from column 10, markers at 9 and 20.
TEST(EditField, EditingKeys) {
  const EditCase cases[] = {
      {"typing into a blank field", {}, {"a", "b"}, "ab", 2, 0},
      {"typing past the end of the field", {}, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
       "abcdefghij", 10, 1},
      {"insert before the cursor", "abd", {kLeft, "c"}, "abcd", 3, 0},
      {"overtype replaces", "abd", {kIns, kLeft, kLeft, "X"}, "aXd", 2, 0},
      {"overtype at the end appends", "ab", {kIns, "c"}, "abc", 3, 0},
      {"a full field refuses an insert", "abcdefghij", {kLeft, "x"}, "abcdefghij", 9, 1},
      {"a full field takes an overtype", "abcdefghij", {kIns, kLeft, "x"}, "abcdefghix", 10, 0},
      {"characters above 126 are text", {}, {"\x82", "\xE1"}, "\x82\xE1", 2, 0},
      {"typed trailing blanks stay", {}, {"a", " ", " "}, "a  ", 3, 0},
      {"Esc clears and editing goes on", "abc", {kEsc, "z"}, "z", 1, 0},
      {"Esc then Enter gives the empty string", "abc", {kEsc}, "", 0, 0},
      {"Backspace deletes left of the cursor", "abc", {kLeft, kBackspace}, "ac", 1, 0},
      {"Backspace at the start chirps", "abc", {kHome, kBackspace}, "abc", 0, 1},
      {"Ctrl+D deletes to the end", "abc def", {kHome, kRight, kCtrlD}, "a", 1, 0},
      {"Ctrl+D on a blank field is quiet", {}, {kCtrlD}, "", 0, 0},
      {"Ctrl+T deletes the word and its blank", "abc def", {kHome, kRight, kCtrlT}, "adef", 1, 0},
      {"Ctrl+T in the last word acts as Ctrl+D", "abc", {kHome, kRight, kCtrlT}, "a", 1, 0},
      {"Ctrl+T on a blank deletes just the blank", "abc def", {kHome, kRight, kRight, kRight, kCtrlT},
       "abcdef", 3, 0},
      {"Ctrl+T at the end chirps", "abc", {kCtrlT}, "abc", 3, 1},
      {"Left at the start and Right at the end chirp", "ab", {kRight, kHome, kLeft}, "ab", 0, 2},
      {"Del deletes under the cursor", "abc", {kHome, kDel}, "bc", 0, 0},
      {"Del at the end chirps", "abc", {kDel}, "abc", 3, 1},
      {"Home and End", "abc", {kHome, kRight, kEnd}, "abc", 3, 0},
      {"Home and End chirp on a blank field", {}, {kHome, kEnd}, "", 0, 2},
      {"an empty value to edit is not blank", "", {kHome, kEnd}, "", 0, 0},
      {"Backspace to empty leaves the field not blank", {}, {"a", "b", kBackspace, kBackspace, kHome},
       "", 0, 0},
      {"Esc makes the field blank again", {}, {"a", kEsc, kHome}, "", 0, 1},
      {"Ctrl+Right to the next word", "abc def", {kHome, kCtrlRight}, "abc def", 4, 0},
      {"Ctrl+Right in the last word goes to the end", "abc def", {kHome, kCtrlRight, kCtrlRight},
       "abc def", 7, 0},
      {"Ctrl+Right at the end chirps", "abc", {kCtrlRight}, "abc", 3, 1},
      {"Ctrl+Left from the f to the d", "abc def", {kLeft, kCtrlLeft}, "abc def", 4, 0},
      {"Ctrl+Left from the d to the a", "abc def", {kLeft, kCtrlLeft, kCtrlLeft}, "abc def", 0, 0},
      {"Ctrl+Left near the start chirps", "abc", {kHome, kRight, kCtrlLeft}, "abc", 1, 1},
      {"word keys chirp on a blank field", {}, {kCtrlLeft, kCtrlRight, kCtrlT}, "", 0, 3},
      {"other control and extended keys chirp", "ab",
       {"\x01", "\t", "\x1A", PcKey(1, '\0'), SpecialKey(scan::kF1), SpecialKey(scan::kPageUp)}, "ab", 2, 6},
  };
  for (const EditCase& c : cases) ExpectEdit(c, 0, c.value);
}

// A field that holds up to 25 characters: a longer text than its width
// scrolls within the markers, and the row keeps its layout.
TEST(EditField, ALongerTextScrollsWithinTheField) {
  const struct {
    EditCase edit;
    std::string shown;
  } cases[] = {
      {{"typing past the width scrolls, the 26th character is refused", {}, Typed(kAlphabet),
        kAlphabet.substr(0, 25), 10, 1}, "pqrstuvwxy"},
      {{"Home shows the start again", {}, Typed("abcdefghijkl", {kHome}), "abcdefghijkl", 0, 0}, "abcdefghij"},
      {{"an edit starts at the end of a long value", kAlphabet.substr(0, 20), {}, kAlphabet.substr(0, 20), 10, 0},
       "klmnopqrst"},
      {{"moving left past the window scrolls back", kAlphabet.substr(0, 20),
        {kHome, kEnd, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft},
        kAlphabet.substr(0, 20), 0, 0}, "jklmnopqrs"},
      {{"an insert in a full long text is refused", kAlphabet.substr(0, 25), {kHome, "x"}, kAlphabet.substr(0, 25),
        0, 1}, "abcdefghij"},
      {{"Backspace from the end keeps the window full", kAlphabet.substr(0, 20), {kBackspace, kBackspace},
        kAlphabet.substr(0, 18), 10, 0}, "ijklmnopqr"},
  };
  for (const auto& c : cases) ExpectEdit(c.edit, 25, c.shown);
}

TEST(EditField, LabelMarkersAndTheRefusedThirdCharacter) {
  FakeConsole pc;
  FillScreen(pc.screen());
  std::vector<int> waitingAt;
  pc.onSleep = [&] { waitingAt.push_back(pc.screen().cursorCol()); };
  pc.onTone = [&] { EXPECT_FALSE(pc.screen().cursorVisible()); };  // hidden while a key is handled
  pc.type("abc\r");
  const std::string label = "Enter line to edit or Q to Exit: ";  // 33 characters
  EXPECT_EQ(EditField(pc, 20, 1, 2, Colours{14, 0}, label), "ab");
  EXPECT_EQ(Chirps(pc), 1);
  EXPECT_EQ(waitingAt, (std::vector<int>{36, 37, 38, 38}));
  // The cell between the label and the marker is a gap that keeps what was there.
  EXPECT_EQ(Chars(pc.screen(), 20), Place(RowOf(kUntouched), 1, label + ".\x10" "ab\x11"));
  EXPECT_EQ(Attrs(pc.screen(), 20), Place(RowOf(7), 1, Repeat(33, '\x0E') + '\x07' + Repeat(4, '\x0E')));
}

TEST(EditField, CentredEditOfAGivenValue) {
  FakeConsole pc;
  pc.type("d\r");
  EXPECT_EQ(EditField(pc, 7, 0, -10, Colours{7, 0}, "Name", "abc"), "abcd");
  // Width 10 and label space 6: 40 - 8.
  EXPECT_EQ(Chars(pc.screen(), 7), Place(RowOf(' '), 32, "Name \x10" "abcd      \x11"));
}

TEST(EditField, InsertAndOvertypeShowTheirCursorShapes) {
  FakeConsole pc;
  std::vector<std::pair<int, int>> shapes;
  pc.onSleep = [&] {
    shapes.emplace_back(pc.screen().cursorStartLine(), pc.screen().cursorEndLine());
    EXPECT_TRUE(pc.screen().cursorVisible());
  };
  for (const PcKey& key : {kIns, kIns, kEnter}) pc.press(key);
  EditField(pc, 3, 10, 5, Colours{7, 0}, "");
  EXPECT_EQ(shapes, (std::vector<std::pair<int, int>>{{6, 7}, {1, 7}, {6, 7}}));
  EXPECT_FALSE(pc.screen().cursorVisible());
}

TEST(EditField, TheCursorNeverPassesColumn80) {
  FakeConsole pc;
  std::vector<int> waitingAt;
  pc.onSleep = [&] { waitingAt.push_back(pc.screen().cursorCol()); };
  pc.type("abcdefghijk\r");
  // The field ends at column 80.
  EXPECT_EQ(EditField(pc, 3, 71, 10, Colours{7, 0}, ""), "abcdefghij");
  EXPECT_EQ(Chirps(pc), 1);
  EXPECT_EQ(Span(pc.screen(), 3, 70, 80), "\x10" "abcdefghij");
  EXPECT_EQ(waitingAt.back(), 80);
  for (int col : waitingAt) EXPECT_LE(col, 80);
}

TEST(EditField, AStrayControlByteInAnEditedValueShowsAsAGlyph) {
  FakeConsole pc;
  pc.press(kEnter);
  EXPECT_EQ(EditField(pc, 24, 10, -6, Colours{7, 0}, "", "a\rb\nc"), "a\rb\nc");
  EXPECT_EQ(Chars(pc.screen(), 24), Place(RowOf(' '), 9, "\x10" "a\rb\nc \x11"));
  EXPECT_EQ(Chars(pc.screen(), 25), RowOf(' '));
}

}  // namespace
}  // namespace zarvo
