#pragma once
// A one-key answer on the local keyboard.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

// Shows the prompt followed by " [ ]" from `column` (0 centres it) and
// returns the first printable key typed (codes 33 to 126, case as typed),
// echoed between the brackets; other keys chirp.
std::string AskKey(Console& pc, std::int16_t row, std::int16_t column, Colours colours,
                   const std::string& prompt);

}  // namespace zarvo
