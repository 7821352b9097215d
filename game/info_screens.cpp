#include "game/info_screens.h"

#include <string>

#include "game/about_texts.h"
#include "game/game_screen.h"
#include "game/line_drawing.h"

namespace zarvo {

void ShowInstructions(Door& door) {
  StartGameScreen(door);
  const Piece rule{Colour::kRed, HorizontalLine(66)};
  auto panel = [](std::string text) { return Piece{Colour::kWhiteOnBlue, std::move(text)}; };
  const std::string blankPanel(66, ' ');
  const Piece lines[] = {
      rule,
      panel("This is a simple game of guess the right combination to The Zarvo."),
      panel("Upon entry you may claim the contents of the zarvo!               "),
      rule,
      panel(" Hint..." + std::string(58, ' ')),
      panel(blankPanel),
      panel("     Your stethoscope will hear a tumbler click and inform you    "),
      panel("when a correct number has been hit.                               "),
      panel(blankPanel),
      panel(blankPanel),
      rule,
      // "Vaild" is the screen as callers know it: kept on purpose.
      panel("                 Vaild numbers are from 1 to 99!                  "),
      rule,
  };
  for (const Piece& line : lines) SayLine(door, {{Colour::kWhite, "      "}, line});
  door.Emit();
  SayLine(door, {{Colour::kYellow, "                                 Enjoy..."}});
  for (int i = 0; i < 3; ++i) door.Emit();
  door.PressEnter();
}

void ShowVersion(Door& door) {
  StartGameScreen(door);
  const Piece frame{Colour::kBlue, "   " + DoubleHorizontalLine(74)};
  auto text = [](Colour colour, std::string_view line) { return Piece{colour, std::string(line)}; };
  SayLine(door, {frame});
  SayLine(door, {{Colour::kWhite, "                               Online  Support"}});
  const Colour supportColours[] = {Colour::kCyan, Colour::kCyan, Colour::kYellow, Colour::kWhite};
  for (std::size_t i = 0; i < about::kSupportBlock.size(); ++i)
    SayLine(door, {text(supportColours[i], about::kSupportBlock[i])});
  SayLine(door, {frame});
  door.Emit();
  SayLine(door, {{Colour::kWhite, "                              >> The  Zarvo <<"}});
  SayLine(door, {{Colour::kCyan, "                                 Version 3.0"}});
  SayLine(door, {text(Colour::kWhite, about::kMakersNotice[0])});
  SayLine(door, {text(Colour::kYellow, about::kMakersNotice[1])});
  door.Emit();
  door.Emit();
  SayLine(door, {frame});
  door.Emit();
  door.PressEnter();
}

}  // namespace zarvo
