#pragma once
// The caller's dial entries: how each is judged and what number it stands for.
#include <string>
#include <string_view>

namespace zarvo {

// What a typed dial entry (upper-cased) is stored as: a message for a lone
// letter or a number off the dial, otherwise the entry itself.
std::string JudgeEntry(const std::string& typed);

// The value of a dial entry: the decimal number at its start (leading blanks,
// an optional sign, digits and an optional fraction), up to the first
// character that cannot continue it; 0 when the entry does not begin with one.
// "12X" is 12, "56.0" is 56, a judged message is 0.
double EntryValue(std::string_view entry);

}  // namespace zarvo
