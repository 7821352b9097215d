#include "game/enter_game.h"

#include "game/game_files.h"
#include "game/game_state.h"
#include "game/main_screen.h"
#include "game/outcomes.h"
#include "game/scrambler.h"

namespace zarvo {

void EnterGame(Door& door, RandomSource& random) {
  door.shown.doorName = "The Zarvo";
  std::optional<LeagueSafe> league = LeagueSafe::ForCall(door);
  if (league ? league->opened() : ReadSafeState(door.files()) == "OPEN")
    ShowAlreadyOpened(door, VisitLogged::kNo, league ? league->standingLine() : "");

  Game game{door, league ? SettingsFromLines(league->safeLines()) : ReadGameSettings(door.files()), {}, {},
            std::move(league)};
  game.visit.scramblerText = game.settings.ScramblerOn() ? "On!" : "Off...";
  game.visit.stethoscopeText = game.settings.StethoscopeWorks() ? "Working!" : "Broke...";
  ScrambleCombination(game.settings, random);
  door.shown.combination = game.settings.combination;
  game.lastPlayer = ReadLastPlayer(door.files());
  door.LogCallStart();
  ShowMainScreen(game);
}

}  // namespace zarvo
