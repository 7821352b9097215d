#include "editor/config_file.h"

#include "dropfiles/drop_files.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

namespace {

constexpr std::int16_t kHeadingRow = 2;

// On the edit screen only the texts "1" to "12" choose a line: "05" does not.
int LineChosen(const std::string& answer) {
  std::string trimmed = TrimBlanks(answer);
  for (int n = 1; n <= 12; ++n)
    if (trimmed == std::to_string(n)) return n;
  return 0;
}

const std::string kCaseHint = "You may use upper or lower case.";
// A path is kept as typed, as long as a Linux path in a line may usefully be.
constexpr int kLongestPath = 255;

// Line 1 offers the drop-file formats of the door's table, a row each from
// row 6 on, every other row.
LinePrompt DropFilePrompt() {
  std::vector<PlacedText> texts = {
      {kHeadingRow, kCentredColumn, "> Name of the BBS information file <"},
      {4, 3, "Valid file names are:"}};
  std::vector<std::string> values;
  std::int16_t row = 6;
  for (const DropFileFormat& format : kDropFileFormats) {
    texts.push_back({row, 3, std::string(22, ' ') + format.configValue + " - " + format.helpText});
    values.emplace_back(format.configValue);
    row = static_cast<std::int16_t>(row + 2);
  }
  texts.push_back({15, kCentredColumn, "Please check your BBS package for the proper file name."});
  return {texts, AnswerInput::kKey, 0, "Enter your selection: ", KeyChoosing(values)};
}

SettingsFile MakeConfigFile() {
  SettingsFile file;
  file.name = "DOOR.CFG";
  file.menuEntries = {"",
                      " [C]..Create New Config File      ",
                      " [E]..Edit Existing Config File   ",
                      " [R]..Review Existing Config File ",
                      " [Q]..Quit to Main Menu           ",
                      " [X]..Exit to System              ",
                      "Your Command [ C E R Q X ]: "};
  file.listBottom = 16;
  file.promptTop = 1;
  file.promptBottom = 16;
  file.fieldColumn = 1;
  file.lineChosen = LineChosen;
  file.lines = {
      {" 1 - BBS data file name................: ", "", DropFilePrompt()},
      {" 2 - Path to BBS data file.............: ", "",
       {{{kHeadingRow, kCentredColumn, "> Path to your BBS information file <"},
         {4, kCentredColumn, "An example of a proper path would be:"},
         {6, 2, "                             C:\\WC30\\WCWORK\\NODE1\\"},
         {7, 2, "                                  -*- OR -*-"},
         {8, 2, "                               C:\\WC30\\WCWORK\\"},
         {9, 2, "                                  -*- OR -*-"},
         {10, 2, "                                   C:\\PCB\\"},
         {12, kCentredColumn, "Notice the '\\' after the directory name and no file name."},
         {15, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 60, "Enter path: ", NotEmpty(), kLongestPath}},
      {" 3 - Name of Board.....................: ", "",
       {{{kHeadingRow, kCentredColumn, "> Name of your BBS <"}, {13, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 60, "Name of Board: ", NotEmpty()}},
      {" 4 - First name of Sysop...............: ", "",
       {{{kHeadingRow, kCentredColumn, "> FIRST Name of the Sysop <"},
         {13, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 30, "FIRST Name of Sysop: ", NotEmpty()}},
      {" 5 - Last name of Sysop................: ", "",
       {{{kHeadingRow, kCentredColumn, "> LAST Name of the Sysop <"},
         {13, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 30, "LAST Name of Sysop: ", NotEmpty()}},
      {" 6 - Locked rate or NO if not locked...: ", "",
       {{{kHeadingRow, kCentredColumn, "> Lock baud rate if locked <"},
         {4, 2, "Enter NO if not locked or select baud rate."},
         {6, 2, "1 - NO not locked"},
         {7, 2, "2 - 300"},
         {8, 2, "3 - 1200"},
         {9, 2, "4 - 2400"},
         {10, 2, "5 - 4800"},
         {11, 2, "6 - 9600"},
         {12, 2, "7 - 19200"},
         {13, 2, "8 - 38400"}},
        AnswerInput::kKey, 0, "Your Selection: ",
        KeyChoosing({"NO", "300", "1200", "2400", "4800", "9600", "19200", "38400"})}},
      {" 7 - Foreground color of Sysop window..: ", "",
       {{{kHeadingRow, kCentredColumn, "> Foreground color of the Sysop window <"},
         {4, kCentredColumn, "Valid colors are from 0 to 15"},
         {6, 2, "                 Normal Colors              High Intensity"},
         {7, 2, "                   0 - Black                  9 - Light Blue"},
         // "blue" in small letters and "Megenta" are the screen as sysops know it: kept on purpose.
         {8, 2, "                   1 - blue                  10 - Light Green"},
         {9, 2, "                   2 - Green                 11 - Light Cyan"},
         {10, 2, "                   3 - Cyan                  12 - Light Red"},
         {11, 2, "                   4 - Red                   13 - Light Megenta"},
         {12, 2, "                   5 - Magenta               14 - Light Yellow"},
         {13, 2, "                   6 - Brown                 15 - Light White "},
         {14, 2, "                   7 - White"},
         {15, 2, "                   8 - Gray"}},
        AnswerInput::kField, 2, "Enter your selection: ",
        TrimmedOneOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                      "14", "15"})}},
      // "Backround" is the label and heading as sysops know them: kept on purpose.
      {" 8 - Backround color of Sysop window...: ", "",
       {{{kHeadingRow, kCentredColumn, "> Backround color of the Sysop window <"},
         {5, kCentredColumn, "-*- Valid colors are 1 to 7 -*-"},
         {7, 2, "  0 - Black"},
         {8, 2, "  1 - Blue"},
         {9, 2, "  2 - Green"},
         {10, 2, "  3 - Cyan"},
         {11, 2, "  4 - Red"},
         {12, 2, "  5 - Magenta"},
         {13, 2, "  6 - Brown"},
         {14, 2, "  7 - White"}},
        AnswerInput::kField, 2, "Enter your selection: ",
        TrimmedOneOf({"0", "1", "2", "3", "4", "5", "6", "7"})}},
      {" 9 - Path to LOG file, no file name....: ", "",
       {{{kHeadingRow, kCentredColumn, "> Path to the LOG file for the door <"},
         // "ect", "remamber" and "patch code" are the help as sysops know it: kept on purpose.
         {4, 2, "This file contains info about who played, when ect..."},
         {5, 2, "You may place it anywhere, however remamber all doors from Orrinford"},
         {6, 2, "use the same patch code, thus you may use the same path for each of them."},
         {8, kCentredColumn, " -*- Example -*-"},
         {9, kCentredColumn, "C:\\WILDCAT\\DOOR\\"},
         {10, kCentredColumn, "-*- OR -*-"},
         {11, kCentredColumn, "C:\\PCB\\DOOR\\"},
         {13, kCentredColumn,
          "Any valid DOS path will do.  Notice the '\\' at the end and no file name."},
         {15, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 30, "Path to DOOR.LOG: ", NotEmpty(), kLongestPath}},
      {"10 - Path & file name to ASCII bulletin: ", "",
       {{{kHeadingRow, kCentredColumn, "> Path and file name of the ASCII bulletin <"},
         {5, kCentredColumn, "-*- Example -*-"},
         {6, kCentredColumn, "C:\\WILDCAT\\DISPLAY\\BULL1.BBS"},
         {7, kCentredColumn, "-*- OR -*-"},
         {8, kCentredColumn, "C:\\PCB\\GEN\\BLT1"},
         {13, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 40, "Path to ASCii Bulletin: ", NotEmpty(), kLongestPath}},
      {"11 - Path & file name to ANSI bulletin.: ", "",
       {{{kHeadingRow, kCentredColumn, "Path and file name of the ANSI bulletin."},
         {5, 2, "-*- Example -*-"},
         {6, kCentredColumn, "C:\\WILDCAT\\DISPLAY\\BULL1.SCR"},
         {7, kCentredColumn, "-*- OR -*-"},
         {8, kCentredColumn, "C:\\PCB\\GEN\\BLT1G"},
         {13, kCentredColumn, kCaseHint}},
        AnswerInput::kField, 40, "Path to ANSI bulletin: ", NotEmpty(), kLongestPath}},
      {"12 - Minutes to keyboard timeout 1-5...: ", "",
       {{{kHeadingRow, kCentredColumn, "> Number of minutes will expire before a timeout <"},
         {7, kCentredColumn, "-*- Valid timeout is 1 to 5 minutes -*-"}},
        AnswerInput::kKey, 0, "Enter number of minutes(1-5): ",
        KeyChoosing({"1", "2", "3", "4", "5"})}},
  };
  // The review screen lists the lines under the same labels as the edit screen.
  for (SettingsLine& line : file.lines) line.reviewLabel = line.editLabel;
  return file;
}

}  // namespace

const SettingsFile& ConfigFile() {
  static const SettingsFile file = MakeConfigFile();
  return file;
}

}  // namespace zarvo
