#pragma once
// The combination scrambler: with it on, every visit plays against a fresh
// combination drawn at game entry; ZARVO.DAT is never changed.
#include <array>
#include <cstdint>

#include "game/game_state.h"

namespace zarvo {

// Three numbers from 1 to 98 drawn from a generator seeded with the second of
// the day. 99 is never drawn, although it is a valid combination number.
std::array<std::int16_t, 3> DrawCombination(long secondsOfDay);

// Draws a combination and, when the scrambler is on, puts it in place of the
// loaded one for this visit.
void ScrambleCombination(Game& game);

}  // namespace zarvo
