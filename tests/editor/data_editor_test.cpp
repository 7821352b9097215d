// ZARVO.DAT: the file menu, the create walk-through, the edit screen with its
// numeric choice, the review labels and the seven prompt screens' rules.
#include "tests/editor/editor_fixture.h"

namespace zarvo {
namespace {

class DataEditor : public EditorFixture {
 protected:
  // Title key, D at the main menu: the ZARVO.DAT file menu.
  void OpenFileMenu() { Key(" D"); }
};

const std::vector<std::string> kEditLabels = {
    " 1 - FIRST Combination Number...: ", " 2 - SECOND Combination Number..: ",
    " 3 - THIRD Combination Number...: ", " 4 - What's Inside The Zarvo....: ",
    " 5 - CLICK! Option (Y/N)........: ", " 6 - Combination Scrambler (Y/N): ",
    " 7 - Number of Attempts.........: "};
const std::vector<std::string> kReviewLabels = {
    " 1 - FIRST Combination Number.: ", " 2 - SECOND Combination Number: ",
    " 3 - THIRD Combination Number.: ", " 4 - What's Inside............: ",
    " 5 - CLICK! Option (Y/N)......: ", " 6 - Combination Scrambler....: ",
    " 7 - Number of Attempts.......: "};

// As the editor would have written it, save the hand-made blanks and zeros.
const std::vector<std::string> kOriginal = {" 7", "42", "09", "Gold  Coins ", "y", "N", "25"};

TEST_F(DataEditor, FileMenuStandsInItsBox) {
  OpenFileMenu();
  RunToWait();
  const std::uint8_t menu = Attr(15, 4);
  EXPECT_EQ(CellAt(12, 19), (Cell{213, menu}));
  EXPECT_EQ(CellAt(20, 57), (Cell{190, menu}));
  EXPECT_TEXT_AT(13, 22, " [C]..Create New Data File       ", menu);
  EXPECT_TEXT_AT(14, 22, " [E]..Edit Existing Data File    ", menu);
  EXPECT_TEXT_AT(15, 22, " [R]..Review Existing Data File  ", menu);
  EXPECT_TEXT_AT(16, 22, " [Q]..Quit Main Menu             ", menu);
  EXPECT_TEXT_AT(17, 22, " [X]..Exit to System             ", menu);
  EXPECT_EQ(CellAt(18, 57).ch, 181);
  EXPECT_NE(Row(19).find("Your Command [ C E R Q X ]:  [ ]"), std::string::npos) << Row(19);
}

TEST_F(DataEditor, CreateWritesTheSevenAnswersAsTyped) {
  WriteBytes("ZARVO.DAT", DosText({"1", "2", "3", "old", "N", "N", "9", "surplus"}));
  OpenFileMenu();
  Key("C");
  Answer(" 7");
  Answer("0");  // refused
  Answer("07");
  Answer("99");
  Answer("");
  Answer("");  // refused
  Answer("y");
  Answer("n");
  Answer("501");  // refused
  RunToWait();
  EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText({"1", "2", "3", "old", "N", "N", "9", "surplus"}));
  Answer("500");
  Key("X");
  RunToExit();
  EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText({" 7", "07", "99", "", "Y", "N", "500"}));
}

TEST_F(DataEditor, EachPromptScreenShowsItsHeadingHelpAndField) {
  struct Screen {
    std::string heading, help, prompt;
    int fieldLength;
  };
  const Screen screens[] = {
      {"> FIRST combination number <", "Valid range is 1 - 99", "Enter FIRST number: ", 2},
      {"> SECOND combination number <", "Valid range is 1 - 99", "Enter SECOND number: ", 2},
      {"> THIRD combination number <", "Valid range is 1 - 99", "Enter THIRD number: ", 2},
      {"> What's Inside The Zarvo <", "Enter what you have placed in The Zarvo",
       "What's Inside?: ", 12},
      {"> CLICK! option <", "Enter Y to Enable or N to Disable", "Your Secection: ", 1},
      {"> Combination Scrambler <", "Enter Y to Enable or N to Disable", "Your Selection: ", 1},
      {"> Number of Attempts per play not per day <", "Valid range is 1 - 500",
       "Enter Number of Attempts: ", 3},
  };
  const std::string accepted[] = {"1", "1", "1", "", "Y", "Y"};
  const std::uint8_t box = Attr(15, 1);
  for (int line = 1; line <= 7; ++line) {
    const Screen& s = screens[line - 1];
    SCOPED_TRACE("line " + std::to_string(line));
    StartOver();
    OpenFileMenu();
    Key("C");
    for (int n = 1; n < line; ++n) Answer(accepted[n - 1]);
    RunToWait();
    EXPECT_EQ(Row(1), std::string(80, ' '));
    EXPECT_EQ(CellAt(2, 1), (Cell{213, box}));
    EXPECT_EQ(CellAt(7, 80), (Cell{190, box}));
    EXPECT_TEXT_AT(3, Centred(s.heading), s.heading, box);
    EXPECT_TEXT_AT(5, Centred(s.help), s.help, box);
    EXPECT_TEXT_AT(18, 2, s.prompt, Attr(15, 4));
    const int marker = 2 + static_cast<int>(s.prompt.size()) + 1;
    EXPECT_EQ(CellAt(18, marker).ch, 16);
    EXPECT_EQ(CellAt(18, marker + s.fieldLength + 1).ch, 17);
  }
  EXPECT_FALSE(Exists("ZARVO.DAT"));
}

TEST_F(DataEditor, EachLineAcceptsAndStoresByItsRule) {
  struct Acceptance {
    int line;
    std::vector<std::string> answers;  // all refused but the last
    std::string stored;
  };
  const Acceptance cases[] = {
      {1, {"0", "00", "-5", "ab", "", ".5", "1"}, "1"},
      {1, {"99"}, "99"},
      {1, {" 7"}, " 7"},
      {1, {"05"}, "05"},
      {1, {"7 "}, "7 "},
      // Judged by the number at the start, stored as typed.
      {1, {"x7", "7a"}, "7a"},
      {1, {"+7"}, "+7"},
      {2, {"0", "42"}, "42"},
      {3, {"", "3"}, "3"},
      {4, {""}, ""},
      {4, {"Gold Bars!  "}, "Gold Bars!  "},
      {5, {"x", "", " ", "y"}, "Y"},
      {5, {"n"}, "N"},
      {6, {"1", "Y"}, "Y"},
      {6, {"N"}, "N"},
      {7, {"501", "0", "", "500"}, "500"},
      {7, {"1"}, "1"},
      {7, {" 50"}, " 50"},
  };
  for (const Acceptance& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " stores '" + c.stored + "'");
    WriteBytes("ZARVO.DAT", DosText(kOriginal));
    OpenFileMenu();
    Key("E");
    Answer(std::to_string(c.line));
    for (const std::string& answer : c.answers) Answer(answer);
    Key("X");
    RunToExit();
    std::vector<std::string> expected = kOriginal;
    expected[static_cast<std::size_t>(c.line - 1)] = c.stored;
    EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText(expected));
  }
}

TEST_F(DataEditor, EditScreenListsTheLinesAndChoosesByTheNumberAtTheStart) {
  enum Outcome { kLineThree, kFileMenu, kEditScreen };
  const std::pair<std::string, Outcome> cases[] = {
      {"3", kLineThree},   {" 3", kLineThree},   {"03", kLineThree}, {"3a", kLineThree},
      {"q", kFileMenu},    {"Q", kFileMenu},     {"8", kEditScreen}, {"0", kEditScreen},
      {"x", kEditScreen},  {"", kEditScreen},
  };
  const std::uint8_t box = Attr(15, 1);
  for (const auto& [answer, outcome] : cases) {
    SCOPED_TRACE("answer '" + answer + "'");
    StartOver();
    WriteBytes("ZARVO.DAT", DosText(kOriginal) + "surplus\r\n");
    OpenFileMenu();
    Key("E");
    RunToWait();
    EXPECT_EQ(CellAt(1, 1), (Cell{213, box}));
    EXPECT_EQ(CellAt(11, 80), (Cell{190, box}));
    EXPECT_TEXT_AT(2, 33, "Enter Q to Exit", box);
    for (std::size_t i = 0; i < 7; ++i)
      EXPECT_TEXT_AT(static_cast<int>(i) + 4, 2, kEditLabels[i] + kOriginal[i], box);
    EXPECT_TEXT_AT(20, 1, "Enter line to edit or Q to Exit: ", Attr(15, 4));
    Answer(answer);
    RunToWait();
    switch (outcome) {
      case kLineThree: EXPECT_TRUE(RowShowsAt(3, 26, "> THIRD combination number <")) << Row(3); break;
      case kFileMenu: EXPECT_TRUE(RowShowsAt(13, 22, " [C]..Create New Data File       ")); break;
      case kEditScreen:
        EXPECT_TRUE(RowShowsAt(2, 33, "Enter Q to Exit"));
        EXPECT_EQ(TextAt(20, 36, 2), "  ");
        break;
    }
    EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText(kOriginal) + "surplus\r\n");
  }
}

TEST_F(DataEditor, EditingLineSixKeepsTheOthersByteForByte) {
  WriteBytes("ZARVO.DAT", DosText(kOriginal) + "surplus\r\n");
  OpenFileMenu();
  Key("E");
  Answer("6");
  Answer("y");
  Key("X");
  RunToExit();
  EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText({" 7", "42", "09", "Gold  Coins ", "y", "Y", "25"}));
}

TEST_F(DataEditor, ReviewShowsTheReviewLabels) {
  WriteBytes("ZARVO.DAT", DosText(kOriginal));
  OpenFileMenu();
  Key("R");
  RunToWait();
  const std::uint8_t box = Attr(15, 1);
  EXPECT_EQ(CellAt(3, 1), (Cell{213, box}));
  EXPECT_EQ(CellAt(11, 80), (Cell{190, box}));
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_TEXT_AT(static_cast<int>(i) + 4, 2, kReviewLabels[i] + kOriginal[i], box);
  EXPECT_NE(Row(24).find("Press Any Key to Continue"), std::string::npos);
  Key(" ");
  RunToWait();
  EXPECT_TRUE(RowShowsAt(15, 22, " [R]..Review Existing Data File  "));
}

}  // namespace
}  // namespace zarvo
