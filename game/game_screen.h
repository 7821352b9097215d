#pragma once
// How every game screen talks to the caller: whole lines of coloured pieces
// sent through the door's colour routine, and the common start.
#include <initializer_list>
#include <string>

#include "door/door.h"

namespace zarvo {

struct Piece {
  Colour colour;
  std::string text;  // code page 437
};

// Sends the pieces, then ends the line.
void SayLine(Door& door, std::initializer_list<Piece> pieces);

// Clears both screens, draws the sysop lines and leaves the first line empty.
void StartGameScreen(Door& door);

}  // namespace zarvo
