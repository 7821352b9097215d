// The editor's own lines: read whole from a file, written whole to it, and
// the prompt screens that change one of them.
#include "tests/editor/editor_fixture.h"

namespace zarvo {
namespace {

using FileLines = EditorFixture;

const std::vector<std::string> kConfig = {"1", "C:\\PCB\\", "Board", "Ann", "Smith", "NO",
                                          "14", "1", "C:\\LOGS\\", "C:\\B.TXT", "C:\\B.ANS", "3"};
const std::vector<std::string> kData = {"1", "2", "3", "Gold", "Y", "N", "5"};

TEST_F(FileLines, ReadTakesTheFirstLinesAndWriteReplacesTheFileWhole) {
  WriteBytes("DOOR.CFG", DosText(kConfig) + "thirteenth\r\n");
  ASSERT_TRUE(editor_.ReadConfigFile());
  EXPECT_EQ(editor_.configLines, kConfig);
  editor_.configLines[2] = "Other Board";
  editor_.singleLineEdit = true;
  editor_.WriteConfigFile();
  EXPECT_FALSE(editor_.singleLineEdit);
  std::vector<std::string> written = kConfig;
  written[2] = "Other Board";
  EXPECT_EQ(ReadBytes("DOOR.CFG"), DosText(written));

  WriteBytes("ZARVO.DAT", DosText(kData));
  ASSERT_TRUE(editor_.ReadDataFile());
  EXPECT_EQ(editor_.dataLines, kData);
}

TEST_F(FileLines, AShortFileLeavesTheLinesAsTheyWere) {
  WriteBytes("ZARVO.DAT", DosText({"9", "9", "9", "partly", "N", "N"}));
  editor_.dataLines = kData;
  Key(" ");  // for the notice
  Play();
  EXPECT_FALSE(editor_.ReadDataFile());
  EXPECT_EQ(editor_.dataLines, kData);
  const std::string notice = "********** ZARVO.DAT is incomplete... **********";
  EXPECT_TRUE(RowShowsAt(4, Centred(notice), notice)) << Row(4);
}

TEST_F(FileLines, APromptScreenWritesAfterASingleLineChangeOrTheLastLine) {
  editor_.dataLines = kData;
  editor_.singleLineEdit = true;
  Answer("50");
  Play();
  editor_.AskDataLine(2);
  EXPECT_FALSE(editor_.singleLineEdit);
  EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText({"1", "50", "3", "Gold", "Y", "N", "5"}));

  Answer("12");
  Play();
  editor_.AskDataLine(1);  // part of a walk-through: nothing written yet
  EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText({"1", "50", "3", "Gold", "Y", "N", "5"}));
  Answer("7");
  Play();
  editor_.AskDataLine(7);
  EXPECT_EQ(ReadBytes("ZARVO.DAT"), DosText({"12", "50", "3", "Gold", "Y", "N", "7"}));

  editor_.configLines = kConfig;
  Key("4");
  Play();
  editor_.AskConfigLine(12);
  std::vector<std::string> config = kConfig;
  config[11] = "4";
  EXPECT_EQ(ReadBytes("DOOR.CFG"), DosText(config));
}

}  // namespace
}  // namespace zarvo
