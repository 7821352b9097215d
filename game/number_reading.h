#pragma once
// Numbers read from the game's files and from the caller's dial entries.
#include <cstdint>
#include <string_view>

namespace zarvo {

// The whole number at the start of a number line of a game file (leading
// blanks skipped, an optional sign, the digits; anything after them is
// ignored, so "12abc" is 12 and a line without digits is 0). Throws RunError
// with error_code::kOverflow when it does not fit 16 bits.
std::int16_t ReadWholeNumber(std::string_view line);

// The value of a dial entry: the decimal number at its start (leading blanks,
// an optional sign, digits and an optional fraction), up to the first
// character that cannot continue it; 0 when the entry does not begin with one.
double EntryValue(std::string_view entry);

}  // namespace zarvo
