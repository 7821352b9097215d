#pragma once
// The dialling attempt: three numbers dialled right, left and right, judged,
// listened to with the stethoscope and tested against the combination.
#include "game/game_state.h"

namespace zarvo {

// Plays attempts until the caller declines another one, then returns to the
// main screen. Opening the safe or meeting the alarm ends the visit instead.
void PlayAttempt(Game& game);

}  // namespace zarvo
