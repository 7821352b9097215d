#include "editor/editor.h"

#include <utility>

#include "editor/config_file.h"
#include "editor/data_file.h"
#include "editor/editor_screens.h"
#include "toolkit/screen/menu.h"
#include "toolkit/screen/windows.h"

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
constexpr std::int16_t kHotKeyMode = 1;

}  // namespace

Editor::Editor(Console& pc, DosFiles files)
    : pc_(pc),
      files_(std::move(files)),
      configEditor_(pc, files_, ConfigFile(), configLines, singleLineEdit, menuChoice),
      dataEditor_(pc, files_, DataFile(), dataLines, singleLineEdit, menuChoice) {}

void Editor::Run() {
  ShowTitleScreen();
  Screen screen = Screen::MainMenu;
  while (screen != Screen::System) {
    switch (screen) {
      case Screen::MainMenu: screen = RunMainMenu(); break;
      case Screen::ConfigFileEditor: screen = RunConfigFileEditor(); break;
      case Screen::DataFileEditor: screen = RunDataFileEditor(); break;
      case Screen::System: break;
    }
  }
  ExitToSystem();
}

void Editor::ShowTitleScreen() {
  ClearEditorScreen(pc_);
  DrawWindow(pc_, 2, 5, 9, 76, kShadowedDoubleFrame, kBrightWhite, kBlue, "");
  std::int16_t column = kCentredColumn;
  PrintAt(pc_, 3, column, kBrightWhite, kBlue, kEditorTitle);
  WaitKeyBanner(pc_);
}

Editor::Screen Editor::RunMainMenu() {
  DrawEditorHeader(pc_);
  const std::int16_t count = static_cast<std::int16_t>(kMainMenuEntries.size() - 1);
  MenuSelect(pc_, 12, 20, kSingleSidedFrame, kHotKeyMode, kBrightWhite, kBrightWhite, kRed, count,
             kMainMenuEntries, kMainMenuKeys, menuChoice);
  switch (menuChoice) {
    case 1: return Screen::ConfigFileEditor;
    case 2: return Screen::DataFileEditor;
    default: return Screen::System;  // X
  }
}

Editor::Screen Editor::RunConfigFileEditor() {
  return configEditor_.RunFileMenu() == LeaveFileMenu::ToMainMenu ? Screen::MainMenu
                                                                   : Screen::System;
}

Editor::Screen Editor::RunDataFileEditor() {
  return dataEditor_.RunFileMenu() == LeaveFileMenu::ToMainMenu ? Screen::MainMenu
                                                                 : Screen::System;
}

void Editor::ExitToSystem() {
  ClearEditorScreen(pc_);
  pc_.screen().showCursor(true);
  pc_.present();
}

}  // namespace zarvo
