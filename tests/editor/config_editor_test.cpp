// DOOR.CFG: the file menu, the create walk-through, the edit and review
// screens and what each prompt screen accepts and stores.
#include "tests/editor/editor_fixture.h"

namespace zarvo {
namespace {

class ConfigEditor : public EditorFixture {
 protected:
  // Title key, C at the main menu: the DOOR.CFG file menu.
  void OpenFileMenu() { Key(" C"); }
  // The keys of line n that are always accepted.
  static std::string AcceptedKeys(int n) {
    static const char* keys[] = {"1", "x\r", "x\r", "x\r", "x\r", "1", "7\r", "1\r", "x\r",
                                 "x\r", "x\r", "1"};
    return keys[n - 1];
  }
};

const std::vector<std::string> kLabels = {
    " 1 - BBS data file name................: ", " 2 - Path to BBS data file.............: ",
    " 3 - Name of Board.....................: ", " 4 - First name of Sysop...............: ",
    " 5 - Last name of Sysop................: ", " 6 - Locked rate or NO if not locked...: ",
    " 7 - Foreground color of Sysop window..: ", " 8 - Backround color of Sysop window...: ",
    " 9 - Path to LOG file, no file name....: ", "10 - Path & file name to ASCII bulletin: ",
    "11 - Path & file name to ANSI bulletin.: ", "12 - Minutes to keyboard timeout 1-5...: "};

// A file as a sysop may have left it: mixed case, doubled and trailing
// blanks, one line ended by LF alone, and two lines too many.
const std::vector<std::string> kOriginal = {
    "1", "c:\\pcb\\", "My  Board ", "ann", "SMITH", "NO", "14", "1", "C:\\LOGS\\",
    "c:\\b1.txt", "C:\\B1.ANS", "3"};
std::string OriginalBytes() {
  std::string bytes = DosText(kOriginal) + "extra 13\r\nextra 14\r\n";
  return bytes.replace(bytes.find("ann\r\n"), 5, "ann\n");
}

TEST_F(ConfigEditor, FileMenuStandsInItsBoxAndQuitsToTheMainMenu) {
  OpenFileMenu();
  RunToWait();
  const std::uint8_t menu = Attr(15, 4);
  EXPECT_EQ(CellAt(12, 19), (Cell{213, menu}));
  EXPECT_EQ(CellAt(20, 58), (Cell{190, menu}));
  EXPECT_TEXT_AT(13, 22, " [C]..Create New Config File      ", menu);
  EXPECT_TEXT_AT(14, 22, " [E]..Edit Existing Config File   ", menu);
  EXPECT_TEXT_AT(15, 22, " [R]..Review Existing Config File ", menu);
  EXPECT_TEXT_AT(16, 22, " [Q]..Quit to Main Menu           ", menu);
  EXPECT_TEXT_AT(17, 22, " [X]..Exit to System              ", menu);
  EXPECT_EQ(CellAt(18, 19).ch, 198);
  EXPECT_NE(Row(19).find("Your Command [ C E R Q X ]:  [ ]"), std::string::npos) << Row(19);
  EXPECT_TEXT_AT(3, 16, "The Zarvo 3.0 - DOOR.CFG / ZARVO.DAT File Editor", Attr(15, 1));
  Key("q");
  RunToWait();
  EXPECT_TRUE(RowShowsAt(13, 23, " [C]..Config File Editor "));
}

TEST_F(ConfigEditor, CreateReplacesTheFileWithTheTwelveAnswersAfterTheLastLine) {
  WriteBytes("DOOR.CFG", OriginalBytes());
  OpenFileMenu();
  Key("C");
  Key("5");  // refused, then 3
  Key("3");
  Answer("c:\\pcb\\");
  Answer("The Safe House BBS");
  Answer("Ann");
  Answer("");  // refused
  Answer("Smith");
  Key("5");
  Answer(" 9");
  Answer("1");
  Answer("c:\\logs\\");
  Answer("c:\\pcb\\gen\\blt1");
  Answer("c:\\pcb\\gen\\blt1g");
  RunToWait();
  EXPECT_EQ(ReadBytes("DOOR.CFG"), OriginalBytes()) << "written before line 12";
  Key("3");
  Key("X");
  RunToExit();
  EXPECT_EQ(ReadBytes("DOOR.CFG"),
            DosText({"3", "c:\\pcb\\", "The Safe House BBS", "Ann", "Smith", "4800", "9", "1",
                     "c:\\logs\\", "c:\\pcb\\gen\\blt1", "c:\\pcb\\gen\\blt1g", "3"}));
  EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"DOOR.CFG"});
}

struct PromptScreen {
  int line;
  std::string heading;
  int helpRow, helpColumn;  // 0: centred
  std::string help;
  std::string prompt;
  int fieldLength;  // 0: one key
};

TEST_F(ConfigEditor, EachPromptScreenShowsItsHeadingHelpAndInput) {
  const PromptScreen screens[] = {
      {1, "> Name of the BBS information file <", 12, 3, "                      4 - DOOR32.SYS",
       "Enter your selection: ", 0},
      {2, "> Path to your BBS information file <", 12, 0,
       "Notice the '\\' after the directory name and no file name.", "Enter path: ", 60},
      {3, "> Name of your BBS <", 13, 0, "You may use upper or lower case.", "Name of Board: ", 60},
      {4, "> FIRST Name of the Sysop <", 13, 0, "You may use upper or lower case.",
       "FIRST Name of Sysop: ", 30},
      {5, "> LAST Name of the Sysop <", 13, 0, "You may use upper or lower case.",
       "LAST Name of Sysop: ", 30},
      {6, "> Lock baud rate if locked <", 13, 2, "8 - 38400", "Your Selection: ", 0},
      {7, "> Foreground color of the Sysop window <", 11, 2,
       "                   4 - Red                   13 - Light Megenta", "Enter your selection: ",
       2},
      {8, "> Backround color of the Sysop window <", 5, 0, "-*- Valid colors are 1 to 7 -*-",
       "Enter your selection: ", 2},
      {9, "> Path to the LOG file for the door <", 5, 2,
       "You may place it anywhere, however remamber all doors from Orrinford",
       "Path to DOOR.LOG: ", 30},
      {10, "> Path and file name of the ASCII bulletin <", 6, 0, "C:\\WILDCAT\\DISPLAY\\BULL1.BBS",
       "Path to ASCii Bulletin: ", 40},
      {11, "Path and file name of the ANSI bulletin.", 5, 2, "-*- Example -*-",
       "Path to ANSI bulletin: ", 40},
      {12, "> Number of minutes will expire before a timeout <", 7, 0,
       "-*- Valid timeout is 1 to 5 minutes -*-", "Enter number of minutes(1-5): ", 0},
  };
  const std::uint8_t box = Attr(15, 1), field = Attr(15, 4);
  for (const PromptScreen& s : screens) {
    SCOPED_TRACE("line " + std::to_string(s.line));
    StartOver();
    OpenFileMenu();
    Key("C");
    for (int n = 1; n < s.line; ++n) Key(AcceptedKeys(n));
    RunToWait();
    EXPECT_EQ(CellAt(1, 1), (Cell{213, box}));
    EXPECT_EQ(CellAt(16, 80), (Cell{190, box}));
    EXPECT_TEXT_AT(2, Centred(s.heading), s.heading, box);
    EXPECT_TEXT_AT(s.helpRow, s.helpColumn ? s.helpColumn : Centred(s.help), s.help, box);
    if (s.fieldLength == 0) {
      std::size_t at = Row(18).find(s.prompt + " [ ]");
      ASSERT_NE(at, std::string::npos) << Row(18);
      EXPECT_EQ(CellAt(18, static_cast<int>(at) + 1).attr, box);
    } else {
      EXPECT_TEXT_AT(18, 1, s.prompt, field);
      const int marker = static_cast<int>(s.prompt.size()) + 2;
      EXPECT_EQ(CellAt(18, marker).ch, 16);
      EXPECT_EQ(CellAt(18, marker + s.fieldLength + 1).ch, 17);
    }
    EXPECT_FALSE(Exists("DOOR.CFG"));
  }
}

TEST_F(ConfigEditor, ARefusedAnswerDrawsTheSameScreenAgainEmpty) {
  OpenFileMenu();
  Key("C");
  for (int n = 1; n < 7; ++n) Key(AcceptedKeys(n));
  Answer("16");
  RunToWait();
  const std::string heading = "> Foreground color of the Sysop window <";
  EXPECT_TRUE(RowShowsAt(2, Centred(heading), heading)) << Row(2);
  EXPECT_EQ(TextAt(18, 25, 2), "  ");
  EXPECT_EQ(pc_.screen().cursorCol(), 25);
}

// A path longer than its field (line 9's is 30 wide) scrolls within the
// field and is stored whole, up to 255 characters, in its case; the prompt
// screen and the list keep their layout.
TEST_F(ConfigEditor, ALongPathScrollsInItsFieldAndIsStoredWhole) {
  std::string path = "/home/Enigma/enigma-bbs/doors/";
  while (path.size() < 255) path += "Node" + std::to_string(path.size()) + "/";
  path.resize(255);
  WriteBytes("DOOR.CFG", DosText(kOriginal));
  OpenFileMenu();
  Key("E");
  Answer("9");
  Key(path + "xyz");  // the three past 255 are refused
  RunToWait();
  const std::string label = "Path to DOOR.LOG: ";
  EXPECT_EQ(Row(18), label + " \x10" + path.substr(path.size() - 30) + "\x11" + std::string(80 - 51, ' '));
  EXPECT_EQ(Row(19), std::string(80, ' '));
  EXPECT_EQ(pc_.screen().cursorCol(), 51);
  Key("\rE");
  RunToWait();
  std::vector<std::string> expected = kOriginal;
  expected[8] = path;
  EXPECT_EQ(ReadBytes("DOOR.CFG"), DosText(expected));
  // The edit screen, again, lists the line as far as its frame.
  EXPECT_EQ(Row(12), "\xB3" + kLabels[8] + path.substr(0, 37) + "\xB3");
}

struct Acceptance {
  int line;
  std::vector<std::string> answers;  // all refused but the last
  std::string stored;
};

TEST_F(ConfigEditor, EachLineAcceptsAndStoresByItsRule) {
  const Acceptance cases[] = {
      {1, {"0", "5", "a", "2"}, "2"},
      {1, {"4"}, "4"},
      // Paths keep the case they are typed in.
      {2, {"", "c:\\bbs\\node1\\"}, "c:\\bbs\\node1\\"},
      {2, {"/srv/BBS/Node1/"}, "/srv/BBS/Node1/"},
      {3, {"", "The MiXed Case BBS"}, "The MiXed Case BBS"},
      {4, {"   "}, "   "},
      {5, {"", "de la Cruz"}, "de la Cruz"},
      {6, {"0", "9", "x", "1"}, "NO"},
      {6, {"8"}, "38400"},
      {6, {"4"}, "2400"},
      {7, {"16", "07", "", "  ", "15"}, "15"},
      {7, {" 9"}, "9"},
      {7, {"0 "}, "0"},
      {8, {"8", "00", "0"}, "0"},
      {8, {"7"}, "7"},
      {9, {"", "c:\\logs"}, "c:\\logs"},
      {10, {"", "c:\\pcb\\gen\\blt1"}, "c:\\pcb\\gen\\blt1"},
      {11, {"/home/Enigma/enigma-bbs/Bull.ANS"}, "/home/Enigma/enigma-bbs/Bull.ANS"},
      {12, {"0", "6", "q", "5"}, "5"},
      {12, {"1"}, "1"},
  };
  for (const Acceptance& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " stores " + c.stored);
    WriteBytes("DOOR.CFG", DosText(kOriginal));
    OpenFileMenu();
    Key("E");
    Answer(std::to_string(c.line));
    const bool oneKey = c.line == 1 || c.line == 6 || c.line == 12;
    for (const std::string& answer : c.answers) oneKey ? Key(answer) : Answer(answer);
    Key("X");
    RunToExit();
    std::vector<std::string> expected = kOriginal;
    expected[static_cast<std::size_t>(c.line - 1)] = c.stored;
    EXPECT_EQ(ReadBytes("DOOR.CFG"), DosText(expected));
  }
}

TEST_F(ConfigEditor, EditScreenListsTheLinesAsRead) {
  WriteBytes("DOOR.CFG", OriginalBytes());
  OpenFileMenu();
  Key("E");
  RunToWait();
  const std::uint8_t box = Attr(15, 1);
  EXPECT_EQ(CellAt(1, 1), (Cell{213, box}));
  EXPECT_EQ(CellAt(16, 80), (Cell{190, box}));
  EXPECT_TEXT_AT(2, 33, "Enter Q to Exit", box);
  for (int n = 1; n <= 12; ++n) {
    std::size_t i = static_cast<std::size_t>(n - 1);
    EXPECT_TEXT_AT(n + 3, 2, kLabels[i] + kOriginal[i], box);
  }
  EXPECT_TEXT_AT(20, 1, "Enter line to edit or Q to Exit: ", Attr(15, 4));
  EXPECT_EQ(CellAt(20, 35).ch, 16);
  EXPECT_EQ(CellAt(20, 38).ch, 17);
}

TEST_F(ConfigEditor, EditingOneLineKeepsTheOthersByteForByteAndDropsExtraLines) {
  WriteBytes("DOOR.CFG", OriginalBytes());
  OpenFileMenu();
  Key("E");
  Answer("7");
  Answer("15");
  Key("X");
  RunToExit();
  std::vector<std::string> expected = kOriginal;
  expected[6] = "15";
  EXPECT_EQ(ReadBytes("DOOR.CFG"), DosText(expected));
}

TEST_F(ConfigEditor, EditScreenChoiceChoosesQuitsOrRedraws) {
  enum Outcome { kLineFive, kFileMenu, kEditScreen };
  const std::pair<std::string, Outcome> cases[] = {
      {" 5", kLineFive}, {"5 ", kLineFive}, {"5", kLineFive},   {"q", kFileMenu},
      {"Q", kFileMenu},  {"05", kEditScreen}, {"13", kEditScreen}, {"", kEditScreen},
      {"0", kEditScreen}, {"x", kEditScreen},
  };
  for (const auto& [answer, outcome] : cases) {
    SCOPED_TRACE("answer '" + answer + "'");
    StartOver();
    WriteBytes("DOOR.CFG", OriginalBytes());
    OpenFileMenu();
    Key("E");
    Answer(answer);
    RunToWait();
    switch (outcome) {
      case kLineFive: EXPECT_TRUE(RowShowsAt(2, 27, "> LAST Name of the Sysop <")) << Row(2); break;
      case kFileMenu: EXPECT_TRUE(RowShowsAt(13, 22, " [C]..Create New Config File      ")); break;
      case kEditScreen:
        EXPECT_TRUE(RowShowsAt(2, 33, "Enter Q to Exit"));
        EXPECT_EQ(TextAt(20, 36, 2), "  ");
        break;
    }
    EXPECT_EQ(ReadBytes("DOOR.CFG"), OriginalBytes());
  }
}

TEST_F(ConfigEditor, ReviewShowsTheLinesUntilAKey) {
  WriteBytes("DOOR.CFG", OriginalBytes());
  OpenFileMenu();
  Key("R");
  RunToWait();
  const std::uint8_t box = Attr(15, 1);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(CellAt(3, 1), (Cell{213, box}));
  EXPECT_EQ(CellAt(16, 80), (Cell{190, box}));
  for (int n = 1; n <= 12; ++n) {
    std::size_t i = static_cast<std::size_t>(n - 1);
    EXPECT_TEXT_AT(n + 3, 2, kLabels[i] + kOriginal[i], box);
  }
  EXPECT_NE(Row(24).find("Press Any Key to Continue"), std::string::npos);
  Key(" ");
  RunToWait();
  EXPECT_TRUE(RowShowsAt(15, 22, " [R]..Review Existing Config File "));
  EXPECT_EQ(ReadBytes("DOOR.CFG"), OriginalBytes());
}

}  // namespace
}  // namespace zarvo
