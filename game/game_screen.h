#pragma once
// How every game screen talks to the caller: coloured pieces of a line sent
// through the door's colour routines, line ends, and the common start.
#include <initializer_list>
#include <string>

#include "door/door.h"

namespace zarvo {

enum class Colour { kWhite, kYellow, kCyan, kBlue, kRed, kWhiteOnBlue, kWhiteOnRed };

struct Piece {
  Colour colour;
  std::string text;  // code page 437
};

// Sends `text` in `colour` on both screens, without a line end.
void Say(Door& door, Colour colour, std::string text);
// Ends the current line (an empty line when nothing was said on it).
void EndLine(Door& door);
// Sends the pieces, then ends the line.
void SayLine(Door& door, std::initializer_list<Piece> pieces);

// Clears both screens, draws the sysop lines and leaves the first line empty.
void StartGameScreen(Door& door);

}  // namespace zarvo
