#include "game/enter_game.h"

namespace zarvo {

// Stand-in until the game lands: hands the caller straight back.
void EnterGame(Door& door) { door.ExitToBbs(); }

}  // namespace zarvo
