#include "game/game_screen.h"

#include <utility>

namespace zarvo {

void Say(Door& door, Colour colour, std::string text) {
  door.outText = std::move(text);
  switch (colour) {
    case Colour::kWhite: door.SayWhite(); break;
    case Colour::kYellow: door.SayYellow(); break;
    case Colour::kCyan: door.SayCyan(); break;
    case Colour::kBlue: door.SayBlue(); break;
    case Colour::kRed: door.SayRed(); break;
    case Colour::kWhiteOnBlue: door.SayWhiteOnBlue(); break;
    case Colour::kWhiteOnRed: door.SayWhiteOnRed(); break;
  }
}

void EndLine(Door& door) {
  door.outText.clear();
  door.Emit();
}

void SayLine(Door& door, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) Say(door, piece.colour, piece.text);
  EndLine(door);
}

void StartGameScreen(Door& door) {
  door.ClearScreen();
  door.DrawSysopLines();
  door.lineCount = 0;
  EndLine(door);
}

}  // namespace zarvo
