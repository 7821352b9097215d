#pragma once
// The safe-cracking game, entered by the door once the call is set up.
#include "door/door.h"
#include "platform/random_source.h"

namespace zarvo {

// Plays the caller's visit, the scrambler drawing from `random`; never
// returns (every visit ends in a door exit).
[[noreturn]] void EnterGame(Door& door, RandomSource& random);

}  // namespace zarvo
