#pragma once
// The dialling attempt: three numbers dialled right, left and right, judged,
// listened to with the stethoscope and tested against the combination.
#include <string>

#include "game/game_state.h"

namespace zarvo {

// Plays attempts until the caller declines another one, then returns to the
// main screen. Opening the safe or meeting the alarm ends the visit instead.
void PlayAttempt(Game& game);

// What a typed dial entry (upper-cased) is stored as: a message for a lone
// letter or a number off the dial, otherwise the entry itself.
std::string JudgeEntry(const std::string& typed);

}  // namespace zarvo
