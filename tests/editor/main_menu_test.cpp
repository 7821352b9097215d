// The title screen, the main menu and the way out.
#include "tests/editor/editor_fixture.h"

#include "platform/unix/real_files.h"

namespace zarvo {
namespace {

using MainMenu = EditorFixture;

const std::string kTitle = "The Zarvo 3.0 - DOOR.CFG / ZARVO.DAT File Editor";
const std::string kBanner =
    "     -*- Press Any Key to Continue -*-     -*- Press Any Key to Continue -*-";

TEST_F(MainMenu, TitleScreenIsAShadowedBoxWithTheTitleAndTheKeyBanner) {
  RunToWait();
  const std::uint8_t box = Attr(15, 1);
  EXPECT_EQ(CellAt(2, 5), (Cell{201, box}));
  EXPECT_EQ(CellAt(2, 76), (Cell{187, box}));
  EXPECT_EQ(CellAt(9, 5), (Cell{200, box}));
  EXPECT_EQ(CellAt(9, 76), (Cell{188, box}));
  EXPECT_EQ(CellAt(5, 5), (Cell{186, box}));
  EXPECT_EQ(CellAt(5, 40), (Cell{' ', box}));
  for (int row = 3; row <= 9; ++row) EXPECT_EQ(CellAt(row, 4).attr, 0) << row;
  for (int column = 4; column <= 74; ++column) EXPECT_EQ(CellAt(10, column).attr, 0) << column;
  EXPECT_EQ(CellAt(10, 75).attr, Attr(7, 0));
  EXPECT_EQ(CellAt(2, 4).attr, Attr(7, 0));
  EXPECT_TEXT_AT(3, Centred(kTitle), kTitle, box);
  for (int row = 4; row <= 8; ++row) EXPECT_EQ(TextAt(row, 6, 70), std::string(70, ' ')) << row;
  // The banner scrolls: some rotation of its text stands on row 24 in yellow on black.
  std::string shown = TextAt(24, 2, kBanner.size());
  EXPECT_NE((kBanner + kBanner).find(shown), std::string::npos) << shown;
  EXPECT_EQ(CellAt(24, 2).attr, Attr(14, 0));
}

TEST_F(MainMenu, TitleKeyIsNotAMenuChoiceAndTheMenuStandsWhereItShould) {
  Key("C");  // taken by the title screen only
  RunToWait();
  const std::uint8_t header = Attr(15, 1), menu = Attr(15, 4);
  EXPECT_EQ(CellAt(1, 1), (Cell{213, header}));
  EXPECT_EQ(CellAt(1, 80), (Cell{184, header}));
  EXPECT_EQ(CellAt(8, 1), (Cell{212, header}));
  EXPECT_EQ(CellAt(8, 80), (Cell{190, header}));
  EXPECT_TEXT_AT(3, Centred(kTitle), kTitle, header);
  EXPECT_EQ(CellAt(12, 20), (Cell{213, menu}));
  EXPECT_EQ(CellAt(18, 54), (Cell{190, menu}));
  EXPECT_EQ(CellAt(12, 55).attr, Attr(7, 0));
  EXPECT_TEXT_AT(13, 23, " [C]..Config File Editor ", menu);
  EXPECT_TEXT_AT(14, 23, " [D]..Data File Editor   ", menu);
  EXPECT_TEXT_AT(15, 23, " [X]..Exit to System     ", menu);
  EXPECT_EQ(CellAt(16, 20).ch, 198);
  EXPECT_EQ(CellAt(16, 54).ch, 181);
  EXPECT_TEXT_AT(17, 22, " Your Command [ C D X ]:  [ ]", menu);
  EXPECT_TRUE(pc_.tones.empty());
}

TEST_F(MainMenu, LowerCaseLettersChooseAndOtherKeysOnlyChirp) {
  Key(" ");
  Key("\r");
  Key("\x1b");
  Key(" ");
  Special(scan::kUp);
  Special(scan::kF1);
  Key("q");
  Key("d");
  RunToWait();
  // Each refused key is one chirp of three tones; the menu was not left for them.
  EXPECT_EQ(pc_.tones.size(), 6u * 3u);
  EXPECT_TRUE(RowShowsAt(13, 22, " [C]..Create New Data File       "));
}

TEST_F(MainMenu, ChoosingTheConfigFileEditorAndQuittingBack) {
  Key(" ");
  Key("c");
  Key("q");
  RunToWait();
  EXPECT_TRUE(RowShowsAt(13, 23, " [C]..Config File Editor "));
}

TEST_F(MainMenu, ExitLeavesAClearedGreyScreenAndTouchesNoFile) {
  Key(" ");
  Key("x");
  RunToExit();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(CellAt(row, column).attr, Attr(7, 0)) << row << "," << column;
  }
  EXPECT_EQ(pc_.screen().attribute(), Attr(7, 0));
  EXPECT_TRUE(DirectoryEntries().empty());
}

TEST_F(MainMenu, BothFileMenusLeadOutToTheSystem) {
  for (const std::string editorKey : {"C", "D"}) {
    FakeConsole pc;
    pc.idleLimit = 5.0;
    Editor editor(pc, DosFiles(SystemFileSystem(), dir_.string()));
    pc.type(" " + editorKey + "X");
    editor.Run();
    EXPECT_EQ(pc.screen().rowText(13), std::string(80, ' ')) << editorKey;
  }
  EXPECT_TRUE(DirectoryEntries().empty());
}

}  // namespace
}  // namespace zarvo
