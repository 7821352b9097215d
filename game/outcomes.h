#pragma once
// The four ways a visit ends, each with its screen and its record. None of
// them returns: the caller goes back to the board. A record is written as
// soon as the outcome is known, before the screen that tells it, so a caller
// who hangs up meanwhile keeps it.
#include "game/game_state.h"

namespace zarvo {

// The combination was found: the caller becomes the champion. The win is
// on record (ZARVO.SYS, the notice in the bulletins) as soon as the entries
// have decided it, before the caller sees anything of it; false when a
// caller on another node opened the safe during this visit, which then
// leaves no record. Local test mode records nothing.
bool RecordOpenedSafe(Game& game);
// The screen of the opened safe, once the win is on record (in a league,
// with a line on where the claim goes).
[[noreturn]] void ShowOpenedSafe(Game& game);
// The caller asked for more attempts than the alarm allows.
[[noreturn]] void ShowAlarmNotice(Game& game);
// The caller chose to quit from the main screen.
[[noreturn]] void QuitGame(Game& game);
// The safe was already open: when the caller came in (nothing is recorded),
// or when the caller opened it too late during a visit that `door.log` has
// a start for (that visit's exit line ends it).
enum class VisitLogged { kNo, kYes };
// A league adds a line that says who holds it.
[[noreturn]] void ShowAlreadyOpened(Door& door, VisitLogged visit, const std::string& leagueLine = "");
// The record of a visit that ends without opening the safe: the notice in
// the bulletins and the caller as the last player.
void RecordFailedVisit(Game& game);

}  // namespace zarvo
