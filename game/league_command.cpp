#include "game/league_command.h"

#include "game/game_files.h"
#include "game/league_game.h"
#include "platform/run_error.h"

namespace zarvo {

void RunLeagueCommand(Door& door) {
  auto league = league::League::Open(door.files(), LeagueClock(door));
  if (!league) throw RunError(error_code::kFileNotFound, std::string(league::kLeagueFile) + ": cannot open");
  std::vector<std::string> safe;
  if (league->settings().isHub()) safe = ReadSettingsLines(door.files());
  const league::League::Report report = league->RunLeagueCommand(safe);
  const league::LeagueState state = league->ReadState();
  door.PrintLocalLine((state.round.number ? "League round " + std::to_string(state.round.number) : std::string("League (no round yet)")) + ": " + std::to_string(report.takenIn) +
                      " taken in, " + std::to_string(report.refused) + " refused, " +
                      std::to_string(report.waiting) + " waiting, " + std::to_string(report.listed) + " sent");
  door.console().present();
}

}  // namespace zarvo
