#include "game/reset_game.h"

#include <string>

#include "game/game_files.h"

namespace zarvo {

namespace {

void PrintLine(CellScreen& screen, const std::string& text) {
  screen.write(text);
  screen.newLine();
}

}  // namespace

void ResetGame(Door& door) {
  CellScreen& screen = door.screen();
  const std::string rule(40, '-');
  screen.clearAll();
  screen.setColours(7, 0);
  PrintLine(screen, rule);
  PrintLine(screen, "");
  screen.setColours(11, 0);
  PrintLine(screen, "Working...");
  // A failed write leaves through the fatal-error trap before the messages.
  MarkSafeClosed(door.files());
  PrintLine(screen, "");
  PrintLine(screen, "");
  PrintLine(screen, "The Zarvo has been reset. ");
  PrintLine(screen, " ***** REMEMBER TO CHANGE THE COMBINATION! *****");
  PrintLine(screen, "");
  screen.setColours(7, 0);
  PrintLine(screen, rule);
  door.console().present();
}

}  // namespace zarvo
