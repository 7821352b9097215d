#include "editor/editor.h"

#include <utility>

#include "editor/config_file.h"
#include "editor/data_file.h"
#include "editor/editor_screens.h"
#include "editor/league_settings_file.h"
#include "toolkit/screen/frames.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/text_placement.h"

namespace zarvo {

namespace {

const std::vector<std::string> kMainMenuEntries = {
    "",
    " [C]..Config File Editor ",
    " [D]..Data File Editor   ",
    " [X]..Exit to System     ",
    " Your Command [ C D X ]: ",
};
const std::string kMainMenuKeys = "CDX";

}  // namespace

Editor::Editor(Console& pc, DosFiles files)
    : pc_(pc),
      files_(std::move(files)),
      configEditor_(pc, files_, ConfigFile(), configLines, singleLineEdit, menuChoice),
      dataEditor_(pc, files_, DataFile(), dataLines, singleLineEdit, menuChoice),
      leagueEditor_(pc, files_, LeagueSettingsFile(), leagueLines, singleLineEdit, menuChoice) {}

void Editor::Run() {
  ShowTitleScreen();
  Screen screen = Screen::kMainMenu;
  while (screen != Screen::kSystem) {
    switch (screen) {
      case Screen::kMainMenu: screen = RunMainMenu(); break;
      case Screen::kConfigFileEditor: screen = RunConfigFileEditor(); break;
      case Screen::kDataFileEditor: screen = RunDataFileEditor(); break;
      case Screen::kSystem: break;
    }
  }
  ExitToSystem();
}

void Editor::RunLeague() {
  ShowTitleScreen();
  leagueEditor_.RunFileMenu();
  ExitToSystem();
}

void Editor::ShowTitleScreen() {
  ClearEditorScreen(pc_);
  DrawWindow(pc_, Box{2, 5, 9, 76}, kShadowedDoubleFrame, kBoxColours, "");
  PrintAt(pc_, 3, kCentredColumn, kBoxColours, kEditorTitle);
  WaitKeyBanner(pc_);
}

Editor::Screen Editor::RunMainMenu() {
  DrawEditorHeader(pc_);
  menuChoice = MenuSelect(pc_, MenuFrame{12, 20, kSingleSidedFrame}, kMenuColours,
                          MenuMode::kHotKey, kMainMenuEntries, kMainMenuKeys);
  switch (menuChoice) {
    case 1: return Screen::kConfigFileEditor;
    case 2: return Screen::kDataFileEditor;
    default: return Screen::kSystem;  // X
  }
}

Editor::Screen Editor::RunConfigFileEditor() {
  return configEditor_.RunFileMenu() == LeaveFileMenu::kToMainMenu ? Screen::kMainMenu
                                                                   : Screen::kSystem;
}

Editor::Screen Editor::RunDataFileEditor() {
  return dataEditor_.RunFileMenu() == LeaveFileMenu::kToMainMenu ? Screen::kMainMenu
                                                                 : Screen::kSystem;
}

void Editor::ExitToSystem() {
  ClearEditorScreen(pc_);
  pc_.screen().showCursor(true);
  pc_.present();
}

}  // namespace zarvo
