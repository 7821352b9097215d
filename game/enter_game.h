#pragma once
// The safe-cracking game, entered by the door once the call is set up.
#include "door/door.h"

namespace zarvo {

// Plays the caller's visit; never returns (every visit ends in a door exit).
[[noreturn]] void EnterGame(Door& door);

}  // namespace zarvo
