#include "editor/file_editor.h"

#include "editor/editor_screens.h"
#include "platform/run_error.h"
#include "toolkit/disk/file_exists.h"
#include "toolkit/screen/ask_key.h"
#include "toolkit/screen/edit_field.h"
#include "toolkit/screen/frames.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/text_placement.h"

namespace zarvo {

namespace {

constexpr std::int16_t kMenuTop = 12;
constexpr std::int16_t kMenuLeft = 19;
const std::string kMenuKeys = "CERQX";
enum MenuAnswer { kCreate = 1, kEdit, kReview, kQuit, kExit };

constexpr std::int16_t kAnswerRow = 18;
constexpr std::int16_t kChoiceRow = 20;
const std::string kChoicePrompt = "Enter line to edit or Q to Exit: ";
constexpr std::int16_t kChoiceColumn = 1;
constexpr std::int16_t kChoiceLength = 2;
// The list of lines runs from column 2 to 79, inside its frame.
constexpr std::size_t kListWidth = 78;

const std::string kNotChanged = "It was not changed...";

// What the lists show of a stored line: the value of a keyword line, and a
// secret as asterisks.
std::string ShownValue(const SettingsLine& line, const std::string& stored) {
  std::string value = stored;
  if (!line.keyword.empty())
    value = stored.compare(0, line.keyword.size() + 1, line.keyword + " ") == 0 ? stored.substr(line.keyword.size() + 1) : "";
  if (line.masked && !value.empty()) value = std::string(8, '*');
  return value;
}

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
    menuChoice_ = MenuSelect(pc_, MenuFrame{kMenuTop, kMenuLeft, kSingleSidedFrame}, kMenuColours,
                             MenuMode::kHotKey, file_.menuEntries, kMenuKeys);
    switch (menuChoice_) {
      case kCreate: Create(); break;
      case kEdit: Edit(); break;
      case kReview: Review(); break;
      case kQuit: return LeaveFileMenu::kToMainMenu;
      case kExit: return LeaveFileMenu::kToSystem;
    }
  }
}

bool FileEditor::ReadFile() {
  try {
    if (!file_.arrange) {
      lines_ = files_.readLines(file_.name, file_.lines.size());
      return true;
    }
    std::vector<std::string> all;
    files_.forEachLine(file_.name, [&all](const std::string& line) {
      all.push_back(line);
      return true;
    });
    all = file_.arrange(all, file_.lines);
    if (all.size() < file_.lines.size()) throw RunError(error_code::kInputPastEnd, "short");
    linesAfter_.assign(all.begin() + static_cast<std::ptrdiff_t>(file_.lines.size()), all.end());
    all.resize(file_.lines.size());
    lines_ = all;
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
    std::vector<std::string> whole = lines_;
    whole.insert(whole.end(), linesAfter_.begin(), linesAfter_.end());
    // A new file is made with the file's permissions (0644 when it has none
    // of its own); one there already keeps its own unless it has its own.
    files_.replace(file_.name, whole, file_.fileMode);
  } catch (const RunError&) {
    ShowFileNotice(pc_, NoticeLine(file_.name + " could not be written..."),
                   NoticeLine(kNotChanged));
  }
}

void FileEditor::AskLine(int n) {
  const SettingsLine& line = file_.lines[static_cast<std::size_t>(n - 1)];
  for (;;) {
    if (auto stored = line.prompt.rule(AskAnswer(line.prompt))) {
      lines_[static_cast<std::size_t>(n - 1)] = line.keyword.empty() ? *stored : line.keyword + " " + *stored;
      break;
    }
  }
  if (singleLineEdit_ || n == static_cast<int>(file_.lines.size())) WriteFile();
}

void FileEditor::Create() {
  // Nothing of an earlier file is read; every line is asked for afresh.
  lines_.assign(file_.lines.size(), std::string());
  linesAfter_.clear();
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
    PrintAt(pc_, 2, kCentredColumn, kBoxColours, "Enter Q to Exit");
    const std::string answer =
        EditField(pc_, kChoiceRow, kChoiceColumn, kChoiceLength, kFieldColours, kChoicePrompt);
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
  // A directory that cannot be read is not "not found": reading the file
  // then says it could not be read.
  try {
    return FileExists(files_, file_.name);
  } catch (const RunError&) {
    return true;
  }
}

std::string FileEditor::AskAnswer(const LinePrompt& prompt) {
  ClearEditorScreen(pc_);
  DrawWindow(pc_, Box{file_.promptTop, 1, file_.promptBottom, 80}, kSingleSidedFrame, kBoxColours,
             "");
  for (const PlacedText& text : prompt.texts)
    PrintAt(pc_, text.row, text.column, kBoxColours, text.text);
  if (prompt.input == AnswerInput::kKey)
    return AskKey(pc_, kAnswerRow, kCentredColumn, kBoxColours, prompt.prompt);
  return EditField(pc_, kAnswerRow, file_.fieldColumn, prompt.fieldLength, kFieldColours,
                   prompt.prompt, "", prompt.longest);
}

void FileEditor::DrawLineList(std::int16_t top, bool reviewLabels) {
  ClearEditorScreen(pc_);
  DrawWindow(pc_, Box{top, 1, file_.listBottom, 80}, kSingleSidedFrame, kBoxColours, "");
  for (std::size_t i = 0; i < file_.lines.size(); ++i) {
    const SettingsLine& line = file_.lines[i];
    const std::string& label = reviewLabels ? line.reviewLabel : line.editLabel;
    // A long value stops short of the frame, so the list keeps its layout.
    const std::size_t room = kListWidth > label.size() ? kListWidth - label.size() : 0;
    PrintAt(pc_, static_cast<std::int16_t>(i + 4), 2, kBoxColours, label + ShownValue(line, lines_[i]).substr(0, room));
  }
}

}  // namespace zarvo
