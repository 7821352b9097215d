#pragma once
// Number lines of the game's files.
#include <cstdint>
#include <string_view>

namespace zarvo {

// The whole number at the start of a number line of a game file (leading
// blanks skipped, an optional sign, the digits; anything after them is
// ignored, so "12abc" is 12 and a line without digits is 0). Throws RunError
// with error_code::kOverflow when it does not fit 16 bits.
std::int16_t ReadWholeNumber(std::string_view line);

}  // namespace zarvo
