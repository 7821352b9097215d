#pragma once
// The combination scrambler: with it on, every visit plays against a fresh
// combination drawn at game entry; ZARVO.DAT is never changed.
#include "game/game_state.h"
#include "platform/random_source.h"

namespace zarvo {

// When the scrambler is on, puts three numbers from 1 to 98, each equally
// likely, in place of the loaded combination (99 is never drawn, although
// it is a valid combination number). They come from `random`, never from
// the clock, so nothing a caller sees or times tells the next visit's.
void ScrambleCombination(GameSettings& settings, RandomSource& random);

}  // namespace zarvo
