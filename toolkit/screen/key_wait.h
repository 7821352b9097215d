#pragma once
// Waiting for one key of the local keyboard.
#include "platform/console.h"

namespace zarvo {

// Sleeps until a key arrives and returns it (both bytes of an extended key).
PcKey WaitForKey(Console& pc);

}  // namespace zarvo
