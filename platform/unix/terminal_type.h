#pragma once
// The terminal type the view draws with. A terminal whose $TERM terminfo
// does not know, or whose type cannot place the cursor, is still shown: as a
// common type that terminal emulators follow.
#include <optional>

#include "platform/unix/terminfo_entry.h"

namespace zarvo {

// The entry of $TERM when terminfo has it and it can place the cursor;
// otherwise that of the first stand-in that terminfo has, said once on
// standard error. None, also said there, when no type will do.
std::optional<TerminfoEntry> DrawableTerminalType();

}  // namespace zarvo
