#include "editor/data_file.h"

#include <utility>

#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

namespace {

constexpr std::int16_t kHeadingRow = 3;
constexpr std::int16_t kHelpRow = 5;

// On the edit screen the number at the start of the answer chooses the line:
// "03" and "3a" both choose line 3.
int LineChosen(const std::string& answer) {
  long value = LeadingNumber(answer);
  return (value >= 1 && value <= 7) ? static_cast<int>(value) : 0;
}

LinePrompt FieldPrompt(const std::string& heading, const std::string& help,
                       std::int16_t length, const std::string& prompt, AnswerRule rule) {
  return {{{kHeadingRow, kCentredColumn, heading}, {kHelpRow, kCentredColumn, help}},
          AnswerInput::kField, length, prompt, std::move(rule)};
}

SettingsFile MakeDataFile() {
  const std::string combinationRange = "Valid range is 1 - 99";
  const std::string enableOrDisable = "Enter Y to Enable or N to Disable";
  SettingsFile file;
  file.name = "ZARVO.DAT";
  file.menuEntries = {"",
                      " [C]..Create New Data File       ",
                      " [E]..Edit Existing Data File    ",
                      " [R]..Review Existing Data File  ",
                      " [Q]..Quit Main Menu             ",
                      " [X]..Exit to System             ",
                      "Your Command [ C E R Q X ]: "};
  file.listBottom = 11;
  file.promptTop = 2;
  file.promptBottom = 7;
  file.fieldColumn = 2;
  file.lineChosen = LineChosen;
  file.lines = {
      {" 1 - FIRST Combination Number...: ", " 1 - FIRST Combination Number.: ",
       FieldPrompt("> FIRST combination number <", combinationRange, 2, "Enter FIRST number: ",
                   WholeNumber(1, 99))},
      {" 2 - SECOND Combination Number..: ", " 2 - SECOND Combination Number: ",
       FieldPrompt("> SECOND combination number <", combinationRange, 2, "Enter SECOND number: ",
                   WholeNumber(1, 99))},
      {" 3 - THIRD Combination Number...: ", " 3 - THIRD Combination Number.: ",
       FieldPrompt("> THIRD combination number <", combinationRange, 2, "Enter THIRD number: ",
                   WholeNumber(1, 99))},
      {" 4 - What's Inside The Zarvo....: ", " 4 - What's Inside............: ",
       FieldPrompt("> What's Inside The Zarvo <", "Enter what you have placed in The Zarvo", 12,
                   "What's Inside?: ", AnyText())},
      {" 5 - CLICK! Option (Y/N)........: ", " 5 - CLICK! Option (Y/N)......: ",
       // "Secection" is the prompt as sysops know it: kept on purpose.
       FieldPrompt("> CLICK! option <", enableOrDisable, 1, "Your Secection: ",
                   LetterOneOf({"Y", "N"}))},
      {" 6 - Combination Scrambler (Y/N): ", " 6 - Combination Scrambler....: ",
       FieldPrompt("> Combination Scrambler <", enableOrDisable, 1, "Your Selection: ",
                   LetterOneOf({"Y", "N"}))},
      {" 7 - Number of Attempts.........: ", " 7 - Number of Attempts.......: ",
       FieldPrompt("> Number of Attempts per play not per day <", "Valid range is 1 - 500", 3,
                   "Enter Number of Attempts: ", WholeNumber(1, 500))},
  };
  return file;
}

}  // namespace

const SettingsFile& DataFile() {
  static const SettingsFile file = MakeDataFile();
  return file;
}

}  // namespace zarvo
