#pragma once
// Whole-second pauses on the time-of-day clock, and the error sound.
#include <cstdint>

#include "platform/console.h"
#include "toolkit/screen/clock_wait.h"

namespace zarvo {

// Returns when `seconds` have passed on the clock (at once for 0 or less),
// or earlier as `stop` says; keys pressed meanwhile stay waiting.
void DelaySeconds(Console& pc, std::int16_t seconds, const PauseEnd& stop = {});
// Three short tones: 1000, 1500 and 600 Hz.
void ErrorChirp(Console& pc);

}  // namespace zarvo
