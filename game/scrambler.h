#pragma once
// The combination scrambler: with it on, every visit plays against a fresh
// combination drawn at game entry; ZARVO.DAT is never changed.
#include "game/game_state.h"

namespace zarvo {

// Draws three numbers from 1 to 98 from a generator seeded with the second of
// the day (99 is never drawn, although it is a valid combination number) and,
// when the scrambler is on, puts them in place of the loaded combination.
void ScrambleCombination(GameSettings& settings, long secondsOfDay);

}  // namespace zarvo
