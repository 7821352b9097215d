// Files that are missing, short, unreadable or unwritable: a notice in the
// not-found box, the file menu again, and nothing on disk changed.
#include <algorithm>

#include "tests/editor/editor_fixture.h"

namespace zarvo {
namespace {

struct SettingsFileCase {
  std::string menuKey;  // at the main menu
  std::string name;
  std::size_t lineCount;
  std::string createEntry;  // the file menu's first line
};

const SettingsFileCase kFiles[] = {
    {"C", "DOOR.CFG", 12, " [C]..Create New Config File      "},
    {"D", "ZARVO.DAT", 7, " [C]..Create New Data File       "},
};

std::vector<std::string> NumberedLines(std::size_t count) {
  std::vector<std::string> lines;
  for (std::size_t i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
  return lines;
}

class FileFaults : public EditorFixture {
 protected:
  void ExpectNotice(const std::string& first, const std::string& second) {
    const std::uint8_t box = Attr(15, 1);
    EXPECT_EQ(CellAt(3, 1), (Cell{213, box}));
    EXPECT_EQ(CellAt(6, 80), (Cell{190, box}));
    EXPECT_TEXT_AT(4, Centred(first), first, box);
    EXPECT_TEXT_AT(5, Centred(second), second, box);
    EXPECT_NE(Row(24).find("Press Any Key to Continue"), std::string::npos);
  }
  // A key after the notice brings the file menu back.
  void ExpectFileMenuAfterAKey(const SettingsFileCase& file) {
    Key(" ");
    RunToWait();
    EXPECT_TRUE(RowShowsAt(13, 22, file.createEntry)) << Row(13);
  }
};

TEST_F(FileFaults, MissingFileGivesTheNotFoundNoticeAndCreatesNothing) {
  for (const SettingsFileCase& file : kFiles) {
    for (const std::string action : {"E", "R"}) {
      SCOPED_TRACE(file.name + " " + action);
      StartOver();
      Key(" " + file.menuKey + action);
      RunToWait();
      ExpectNotice("********** File not found... **********",
                   "********** You must create a new file... **********");
      ExpectFileMenuAfterAKey(file);
      EXPECT_TRUE(DirectoryEntries().empty());
    }
  }
}

TEST_F(FileFaults, ShortFileIsNeitherShownNorSaved) {
  for (const SettingsFileCase& file : kFiles) {
    for (const std::size_t lines : {std::size_t{0}, file.lineCount - 1}) {
      for (const std::string action : {"E", "R"}) {
        SCOPED_TRACE(file.name + " with " + std::to_string(lines) + " lines, " + action);
        StartOver();
        const std::string bytes = DosText(NumberedLines(lines));
        WriteBytes(file.name, bytes);
        Key(" " + file.menuKey + action);
        RunToWait();
        ExpectNotice("********** " + file.name + " is incomplete... **********",
                     "********** It was not changed... **********");
        ExpectFileMenuAfterAKey(file);
        EXPECT_EQ(ReadBytes(file.name), bytes);
      }
    }
  }
}

TEST_F(FileFaults, UnreadableFileGivesANoticeAndTheMenu) {
  for (const SettingsFileCase& file : kFiles) {
    SCOPED_TRACE(file.name);
    StartOver();
    std::filesystem::create_directory(dir_ / file.name);
    Key(" " + file.menuKey + "E");
    RunToWait();
    ExpectNotice("********** " + file.name + " could not be read... **********",
                 "********** It was not changed... **********");
    ExpectFileMenuAfterAKey(file);
  }
}

TEST_F(FileFaults, FailedSaveLeavesTheDiskAsItWas) {
  const std::string createKeys[] = {"1x\rx\rx\rx\r17\r1\rx\rx\rx\r1", "1\r1\r1\r\rY\rY\r1\r"};
  for (std::size_t i = 0; i < 2; ++i) {
    const SettingsFileCase& file = kFiles[i];
    SCOPED_TRACE(file.name);
    StartOver();
    // A directory in the file's place that the rename cannot replace.
    std::filesystem::create_directories(dir_ / file.name / "inside");
    Key(" " + file.menuKey + "C" + createKeys[i]);
    RunToWait();
    ExpectNotice("********** " + file.name + " could not be written... **********",
                 "********** It was not changed... **********");
    ExpectFileMenuAfterAKey(file);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / file.name / "inside"));
  }
  std::vector<std::string> entries = DirectoryEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"DOOR.CFG", "ZARVO.DAT"})) << "a temporary file was left";
}

TEST_F(FileFaults, GarbledLinesAreShownAndKeptWithoutHarm) {
  std::vector<std::string> lines = NumberedLines(12);
  lines[0] = std::string("\0\x01\x1b[2J\x07\xff", 8);
  lines[2] = std::string(5000, 'w');
  lines[11] = "\r";
  const std::string bytes = DosText(lines) + "\r\n";
  WriteBytes("DOOR.CFG", bytes);
  Key(" CR ");  // review, then back to the menu
  Key("E");
  Answer("7");
  Answer("3");
  Key("X");
  RunToExit();
  lines[6] = "3";
  EXPECT_EQ(ReadBytes("DOOR.CFG"), DosText(lines));
}

}  // namespace
}  // namespace zarvo
