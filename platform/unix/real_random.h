#pragma once
// The random source of the running program.
#include "platform/random_source.h"

namespace zarvo {

// The kernel's random source (getrandom), seeded by the system, not by the
// clock: two draws in the same second differ.
RandomSource& SystemRandomSource();

}  // namespace zarvo
