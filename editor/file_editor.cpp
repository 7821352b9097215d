#include "editor/file_editor.h"

#include "editor/editor_screens.h"
#include "platform/run_error.h"
#include "toolkit/disk/file_exists.h"
#include "toolkit/screen/field_input.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/windows.h"

namespace zarvo {

namespace {

constexpr std::int16_t kMenuTop = 12;
constexpr std::int16_t kMenuLeft = 19;
constexpr std::int16_t kHotKeyMode = 1;
const std::string kMenuKeys = "CERQX";
enum MenuAnswer { kCreate = 1, kEdit, kReview, kQuit, kExit };

constexpr std::int16_t kAnswerRow = 18;
constexpr std::int16_t kChoiceRow = 20;
const std::string kChoicePrompt = "Enter line to edit or Q to Exit: ";
constexpr std::int16_t kChoiceLength = 2;

const std::string kNotChanged = "It was not changed...";

// A notice line in the style of the not-found box.
std::string NoticeLine(const std::string& what) { return "********** " + what + " **********"; }

}  // namespace

FileEditor::FileEditor(Console& pc, const DosFiles& files, const SettingsFile& file,
                       std::vector<std::string>& lines, bool& singleLineEdit,
                       std::int16_t& menuChoice)
    : pc_(pc),
      files_(files),
      file_(file),
      lines_(lines),
      singleLineEdit_(singleLineEdit),
      menuChoice_(menuChoice) {}

LeaveFileMenu FileEditor::RunFileMenu() {
  for (;;) {
    singleLineEdit_ = false;
    DrawEditorHeader(pc_);
    const std::int16_t count = static_cast<std::int16_t>(file_.menuEntries.size() - 1);
    MenuSelect(pc_, kMenuTop, kMenuLeft, kSingleSidedFrame, kHotKeyMode, kBrightWhite, kBrightWhite,
               kRed, count, file_.menuEntries, kMenuKeys, menuChoice_);
    switch (menuChoice_) {
      case kCreate: Create(); break;
      case kEdit: Edit(); break;
      case kReview: Review(); break;
      case kQuit: return LeaveFileMenu::ToMainMenu;
      case kExit: return LeaveFileMenu::ToSystem;
    }
  }
}

bool FileEditor::ReadFile() {
  try {
    lines_ = files_.readLines(file_.name, file_.lines.size());
    return true;
  } catch (const RunError& error) {
    if (error.code() == error_code::kInputPastEnd)
      ShowFileNotice(pc_, NoticeLine(file_.name + " is incomplete..."), NoticeLine(kNotChanged));
    else
      ShowFileNotice(pc_, NoticeLine(file_.name + " could not be read..."), NoticeLine(kNotChanged));
    return false;
  }
}

void FileEditor::WriteFile() {
  singleLineEdit_ = false;
  try {
    files_.replace(file_.name, lines_);
  } catch (const RunError&) {
    ShowFileNotice(pc_, NoticeLine(file_.name + " could not be written..."),
                   NoticeLine(kNotChanged));
  }
}

void FileEditor::AskLine(int n) {
  const LinePrompt& prompt = file_.lines[static_cast<std::size_t>(n - 1)].prompt;
  for (;;) {
    if (auto stored = prompt.rule(AskAnswer(prompt))) {
      lines_[static_cast<std::size_t>(n - 1)] = *stored;
      break;
    }
  }
  if (singleLineEdit_ || n == static_cast<int>(file_.lines.size())) WriteFile();
}

void FileEditor::Create() {
  // Nothing of an earlier file is read; every line is asked for afresh.
  lines_.assign(file_.lines.size(), std::string());
  for (int n = 1; n <= static_cast<int>(file_.lines.size()); ++n) AskLine(n);
}

void FileEditor::Edit() {
  if (!FileIsThere()) {
    ShowFileNotFound(pc_);
    return;
  }
  singleLineEdit_ = true;
  if (!ReadFile()) return;
  for (;;) {
    DrawLineList(1, false);
    std::int16_t column = kCentredColumn;
    PrintAt(pc_, 2, column, kBrightWhite, kBlue, "Enter Q to Exit");
    std::int16_t choiceColumn = 1;
    std::int16_t length = kChoiceLength;
    std::string answer;
    EditField(pc_, kChoiceRow, choiceColumn, length, kBrightWhite, kRed, kChoicePrompt, answer);
    if (int n = file_.lineChosen(answer)) {
      AskLine(n);
      return;
    }
    if (UpperCase(answer) == "Q") return;
  }
}

void FileEditor::Review() {
  if (!FileIsThere()) {
    ShowFileNotFound(pc_);
    return;
  }
  if (!ReadFile()) return;
  DrawLineList(3, true);
  WaitKeyBanner(pc_);
}

bool FileEditor::FileIsThere() const {
  std::int16_t found = 0;
  FileExists(files_, file_.name, found);
  return found != 0;
}

std::string FileEditor::AskAnswer(const LinePrompt& prompt) {
  ClearEditorScreen(pc_);
  DrawWindow(pc_, file_.promptTop, 1, file_.promptBottom, 80, kSingleSidedFrame, kBrightWhite,
             kBlue, "");
  for (const PlacedText& text : prompt.texts) {
    std::int16_t column = text.column;
    PrintAt(pc_, text.row, column, kBrightWhite, kBlue, text.text);
  }
  std::string answer;
  if (prompt.input == AnswerInput::Key) {
    std::int16_t column = kCentredColumn;
    AskKey(pc_, kAnswerRow, column, kBrightWhite, kBlue, prompt.prompt, answer);
  } else {
    std::int16_t column = file_.fieldColumn;
    std::int16_t length = prompt.fieldLength;
    EditField(pc_, kAnswerRow, column, length, kBrightWhite, kRed, prompt.prompt, answer);
  }
  return answer;
}

void FileEditor::DrawLineList(std::int16_t top, bool reviewLabels) {
  ClearEditorScreen(pc_);
  DrawWindow(pc_, top, 1, file_.listBottom, 80, kSingleSidedFrame, kBrightWhite, kBlue, "");
  for (std::size_t i = 0; i < file_.lines.size(); ++i) {
    const SettingsLine& line = file_.lines[i];
    std::int16_t column = 2;
    PrintAt(pc_, static_cast<std::int16_t>(i + 4), column, kBrightWhite, kBlue,
            (reviewLabels ? line.reviewLabel : line.editLabel) + lines_[i]);
  }
}

}  // namespace zarvo
