#pragma once
// The door's RESET command: closes the safe again for the next champion.
#include "door/door.h"

namespace zarvo {

// Writes "CLOSED" into ZARVO.SYS and says so on the local screen only (no
// caller is connected). ZARVO.DAT and LASTPLAY.DAT stay as they are. At a
// league's hub it also ends the league's round and starts the next.
void ResetGame(Door& door);

}  // namespace zarvo
