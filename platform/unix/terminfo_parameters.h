#pragma once
// Makes a terminfo string ready to send: drops its padding and fills its
// parameters in (terminfo(5), "Parameterized Strings"): the %-language of a stack, nine parameters, variables and
// conditionals, with printf-style widths. Every parameter is a number; %s
// writes one in decimal. Anything garbled expands to what it can and never
// reads past the string.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zarvo {

// The string without the padding delays ("$<5>") that terminfo keeps for
// slow hardware terminals: no emulator needs them.
std::string WithoutPadding(std::string capability);

// Parameters beyond the ninth are ignored; missing ones are 0.
std::string ExpandParameters(std::string_view capability, std::initializer_list<int> parameters);

}  // namespace zarvo
