#include "game/main_screen.h"

#include "game/about_texts.h"
#include "game/attempt.h"
#include "game/game_screen.h"
#include "game/info_screens.h"
#include "game/line_drawing.h"
#include "game/outcomes.h"
#include "game/safe_picture.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

void DrawMainScreen(Game& game) {
  Door& door = game.door;
  StartGameScreen(door);
  SayLine(door, {{Colour::kWhite, std::string(about::kCreditLine)}});
  door.Emit();

  const std::string rule = "    " + HorizontalLine(28);
  const Piece texts[] = {
      {Colour::kBlue, rule},
      {Colour::kCyan, "     You are Online with...    "},
      {Colour::kYellow, "     " + door.config.boardName},
      {Colour::kBlue, rule},
      {Colour::kCyan, "     Combination Scrambler is.."},
      {Colour::kYellow, "     " + game.visit.scramblerText},
      {Colour::kBlue, rule},
      {Colour::kCyan, "     The Zarvo contains...     "},
      {Colour::kYellow, "     " + game.settings.contents},
      {Colour::kBlue, rule},
      {Colour::kCyan, "     The Last Player was...    "},
      {Colour::kYellow, "     " + game.lastPlayer},
      {Colour::kBlue, rule},
  };
  const PictureRows& picture = ClosedSafePicture();
  for (std::size_t i = 0; i < picture.size(); ++i)
    SayLine(door, {{Colour::kWhiteOnBlue, picture[i]}, texts[i]});
  door.Emit();

  SayLine(door, {{Colour::kBlue, "          ["},
                 {Colour::kWhite, "I"},
                 {Colour::kBlue, "]"},
                 {Colour::kCyan, " - Instructions & Tips"},
                 {Colour::kBlue, "     ["},
                 {Colour::kWhite, "P"},
                 {Colour::kBlue, "]"},
                 {Colour::kCyan, " - Play Game"}});
  SayLine(door, {{Colour::kBlue, "          ["},
                 {Colour::kWhite, "Q"},
                 {Colour::kBlue, "]"},
                 {Colour::kYellow, " - Quit to Board  "},
                 {Colour::kBlue, "         ["},
                 {Colour::kWhite, "V"},
                 {Colour::kBlue, "]"},
                 {Colour::kCyan, " - Version Information"}});
  door.Emit();

  door.Say(Colour::kWhite, "                  [");
  door.Say(Colour::kCyan,
           TrimBlanks(door.call.minutesShown) + " " + " Min Remaining - Your Whim ?");
  door.Say(Colour::kWhite, "] ");
  door.Say(Colour::kWhite, "");
}

}  // namespace

void ShowMainScreen(Game& game) {
  for (;;) {
    DrawMainScreen(game);
    std::string choice = UpperCase(game.door.ReadLine());
    if (choice == "I") ShowInstructions(game.door);
    if (choice == "P") PlayAttempt(game);
    if (choice == "V") ShowVersion(game.door);
    if (choice == "Q") QuitGame(game);
  }
}

}  // namespace zarvo
