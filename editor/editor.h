#pragma once
// The sysop's editor of DOOR.CFG and ZARVO.DAT: the title screen, the main
// menu and the two file editors, on the local screen and keyboard.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/file_editor.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace zarvo {

class Editor {
 public:
  // `files` finds DOOR.CFG and ZARVO.DAT in the current directory.
  Editor(Console& pc, DosFiles files);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // From the title screen until the sysop leaves to the system.
  void Run();
  // zarvocfg --league: the title screen, then LEAGUE.CFG's file menu alone.
  void RunLeague();

  // The state the two file editors share with the main menu.
  std::int16_t menuChoice = 0;
  bool singleLineEdit = false;
  std::vector<std::string> configLines;
  std::vector<std::string> dataLines;
  std::vector<std::string> leagueLines;

  // Test seam: DOOR.CFG and ZARVO.DAT read, written and asked for line by
  // line. Run() reaches these steps through the menus; only the tests of the
  // file lines call them directly.
  bool ReadConfigFile() { return configEditor_.ReadFile(); }
  void WriteConfigFile() { configEditor_.WriteFile(); }
  void AskConfigLine(int n) { configEditor_.AskLine(n); }
  bool ReadDataFile() { return dataEditor_.ReadFile(); }
  void WriteDataFile() { dataEditor_.WriteFile(); }
  void AskDataLine(int n) { dataEditor_.AskLine(n); }

 private:
  enum class Screen { kMainMenu, kConfigFileEditor, kDataFileEditor, kSystem };

  void ShowTitleScreen();
  Screen RunMainMenu();
  Screen RunConfigFileEditor();
  Screen RunDataFileEditor();
  void ExitToSystem();

  Console& pc_;
  DosFiles files_;
  FileEditor configEditor_;
  FileEditor dataEditor_;
  FileEditor leagueEditor_;
};

}  // namespace zarvo
