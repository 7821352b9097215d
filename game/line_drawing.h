#pragma once
// The game's line characters as the code page 437 bytes that the screen and
// the caller expect (its other texts are written as UTF-8 and turned into
// those bytes by Cp437FromUtf8).
#include <string>

namespace zarvo {

// `width` single (─) or double (═) horizontal line characters.
std::string HorizontalLine(int width);
std::string DoubleHorizontalLine(int width);

}  // namespace zarvo
