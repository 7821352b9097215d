#pragma once
// The terminal type the view draws with. A terminal whose $TERM terminfo
// does not know, or whose type cannot place the cursor, is still shown: as a
// common type that terminal emulators follow.
#include <optional>
#include <string>

namespace zarvo {

// $TERM when terminfo knows it and it can place the cursor; otherwise the
// first stand-in that terminfo has, said once on standard error. None, also
// said there, when no type will do. The chosen type's entry is left loaded
// (terminfo's current terminal).
std::optional<std::string> DrawableTerminalType();

}  // namespace zarvo
