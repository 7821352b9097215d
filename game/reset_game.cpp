#include "game/reset_game.h"

#include <string>

#include "game/game_files.h"
#include "game/league_game.h"

namespace zarvo {

void ResetGame(Door& door) {
  CellScreen& screen = door.screen();
  const std::string rule(40, '-');
  screen.clearAll();
  screen.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  door.PrintLocalLine(rule);
  door.PrintLocalLine("");
  screen.setColours(pc_colour::kLightCyan, pc_colour::kBlack);
  door.PrintLocalLine("Working...");
  // A failed write leaves through the fatal-error trap before the messages.
  MarkSafeClosed(door.files());
  const std::optional<std::uint64_t> round = StartNextLeagueRound(door);
  door.PrintLocalLine("");
  door.PrintLocalLine("");
  door.PrintLocalLine("The Zarvo has been reset. ");
  if (round) door.PrintLocalLine("League round " + std::to_string(*round) + " has begun, sent to every member.");
  door.PrintLocalLine(" ***** REMEMBER TO CHANGE THE COMBINATION! *****");
  door.PrintLocalLine("");
  screen.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  door.PrintLocalLine(rule);
  door.console().present();
}

}  // namespace zarvo
