#pragma once
// The file menu of one settings file and what it leads to: the create
// walk-through, the edit screen, the review screen and the prompt screens.
// The file itself is read whole and written whole, so a failed read or write
// leaves both the screen and the disk as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/settings_file.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace zarvo {

enum class LeaveFileMenu { kToMainMenu, kToSystem };

class FileEditor {
 public:
  // `lines`, `singleLineEdit` and `menuChoice` belong to the editor and are
  // worked on in place.
  FileEditor(Console& pc, const DosFiles& files, const SettingsFile& file,
             std::vector<std::string>& lines, bool& singleLineEdit, std::int16_t& menuChoice);

  // Shows the file menu after every action until Q or X.
  LeaveFileMenu RunFileMenu();

  // Every line of the file into `lines`; false, after a notice, when the file
  // is short or cannot be read (`lines` then stays as it was).
  bool ReadFile();
  // The file replaced whole by `lines`; a failure is told by a notice.
  void WriteFile();
  // The prompt screen of line n (from 1) until an answer is accepted; writes
  // the file after the last line or a single-line change.
  void AskLine(int n);

 private:
  void Create();
  void Edit();
  void Review();
  bool FileIsThere() const;
  std::string AskAnswer(const LinePrompt& prompt);
  void DrawLineList(std::int16_t top, bool reviewLabels);

  Console& pc_;
  const DosFiles& files_;
  const SettingsFile& file_;
  std::vector<std::string>& lines_;
  bool& singleLineEdit_;
  std::int16_t& menuChoice_;
  // What follows the table's lines in a file of keyword lines.
  std::vector<std::string> linesAfter_;
};

}  // namespace zarvo
