#pragma once
// The five 53-column notice lines that the door appends to the bulletins at
// the end of a visit.
#include "game/game_state.h"

namespace zarvo {

void FillOpenedNotice(Game& game);
// For a visit that ends by quitting or at the alarm.
void FillFailedNotice(Game& game);

}  // namespace zarvo
