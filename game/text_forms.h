#pragma once
// The print forms the game's screens, files and notices share.
#include <string>
#include <string_view>

namespace zarvo {

// Letters a to z in upper case; every other byte unchanged.
std::string UpperCase(std::string_view text);
// A number as printed with its sign position: " 3", " 12", "-5".
std::string SignedForm(long number);
// The text without the blanks at its start.
std::string WithoutLeadingBlanks(std::string_view text);
// Cut to `width` characters, or filled with blanks up to it.
std::string FitToWidth(std::string_view text, std::size_t width);

}  // namespace zarvo
