#pragma once
// The two information screens of the main menu; both end with the continue
// prompt and return to the main screen.
#include "door/door.h"

namespace zarvo {

void ShowInstructions(Door& door);
void ShowVersion(Door& door);

}  // namespace zarvo
