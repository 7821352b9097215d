#pragma once
// The game's fixed texts are written in the source as UTF-8 for legibility
// and sent as the code page 437 bytes that the screen and the caller expect.
#include <string>
#include <string_view>

namespace zarvo {

// The code page 437 bytes of a UTF-8 literal of the game: ASCII unchanged,
// the line-drawing characters and the degree sign as their PC codes.
std::string ToCp437(std::string_view utf8);

// `width` single (─) or double (═) horizontal line characters.
std::string HorizontalLine(int width);
std::string DoubleHorizontalLine(int width);

}  // namespace zarvo
