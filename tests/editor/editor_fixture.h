#pragma once
// An editor on the fake console over a temporary directory of its own, with
// the keys, files and screen cells the scenarios look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/fake/fake_console.h"
#include "platform/unix/real_files.h"
#include "tests/support/temp_dir.h"

namespace zarvo {

// Lines joined with CR LF, as the editor writes them.
inline std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

inline std::uint8_t Attr(int fg, int bg) { return MakeAttribute(fg, bg); }

class EditorFixture : public ::testing::Test {
 protected:
  EditorFixture() : editor_(pc_, DosFiles(SystemFileSystem(), temp_.path())) {
    // A wait with nothing scripted ends the run soon; the screen stays as it was.
    pc_.idleLimit = 5.0;
  }

  // The keys of the script: printable keys, a field answer ended by Enter,
  // a special key.
  void Key(const std::string& keys) {
    for (char ch : keys) script_.push_back(PcKey(1, ch));
  }
  void Answer(const std::string& text) { Key(text + "\r"); }
  void Special(int scanCode) { script_.push_back(SpecialKey(scanCode)); }
  // A script of its own for the next run.
  void StartOver() { script_.clear(); }

  // Plays the script from the title screen until the sysop leaves, which the
  // script must lead to; the next script starts afresh.
  void RunToExit() {
    Play();
    editor_.Run();
  }
  // Plays the script from the title screen until the editor waits with
  // nothing scripted left; the screen then shows where it waits. The script
  // is kept, so that keys added to it continue from there on a replay.
  void RunToWait() {
    std::vector<PcKey> kept = script_;
    Play();
    script_ = kept;
    EXPECT_THROW(editor_.Run(), ScriptExhausted);
  }

  void WriteBytes(const std::string& name, const std::string& bytes) { temp_.write(name, bytes); }
  std::string ReadBytes(const std::string& name) const { return temp_.read(name); }
  bool Exists(const std::string& name) const { return temp_.exists(name); }
  std::vector<std::string> DirectoryEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::string Row(int row) const { return pc_.screen().rowText(row); }
  // The text from `column` on, `length` characters of it.
  std::string TextAt(int row, int column, std::size_t length) const {
    return Row(row).substr(static_cast<std::size_t>(column - 1), length);
  }
  Cell CellAt(int row, int column) const { return pc_.screen().cell(row, column); }
  // Where a text centred by the toolkit starts: 40 less half its length.
  static int Centred(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }
  bool RowShowsAt(int row, int column, const std::string& text) const {
    return TextAt(row, column, text.size()) == text;
  }

  // Hands the script's keys to the console.
  void Play() {
    for (const PcKey& key : script_) pc_.press(key);
    StartOver();
  }

  TempDir temp_;
  const std::filesystem::path dir_{temp_.path()};
  FakeConsole pc_;
  Editor editor_;

 private:
  std::vector<PcKey> script_;
};

// Expects `text` at (row, column) in the attribute.
#define EXPECT_TEXT_AT(row, column, text, attribute)                                   \
  do {                                                                           \
    EXPECT_EQ(TextAt(row, column, std::string(text).size()), std::string(text))  \
        << "row " << (row) << ": " << Row(row);                                   \
    EXPECT_EQ(CellAt(row, column).attr, (attribute)) << "row " << (row);          \
  } while (0)

}  // namespace zarvo
