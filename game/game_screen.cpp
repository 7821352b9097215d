#include "game/game_screen.h"

namespace zarvo {

void SayLine(Door& door, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) door.Say(piece.colour, piece.text);
  door.Emit();
}

void StartGameScreen(Door& door) {
  door.ClearScreen();
  door.DrawSysopLines();
  door.Emit();
}

}  // namespace zarvo
