#pragma once
#include "game/game_state.h"

namespace zarvo {

// The safe beside the state of the game and the four-item menu, drawn afresh
// until the caller's choice ends the visit.
[[noreturn]] void ShowMainScreen(Game& game);

}  // namespace zarvo
