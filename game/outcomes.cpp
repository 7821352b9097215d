#include "game/outcomes.h"

#include <vector>
#include <string>

#include "game/game_files.h"
#include "game/game_screen.h"
#include "game/line_drawing.h"
#include "game/notice.h"
#include "game/safe_picture.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

// The pieces sent after one row of the opened picture.
using RowText = std::vector<Piece>;

const RowText kSeparator{{Colour::kBlue, "   " + HorizontalLine(28)}};
const RowText kNothing{};

// A line of a sign beside the safe: a white gap, then the sign's text.
RowText Sign(Colour colour, std::string text) {
  return {{Colour::kWhite, "   "}, {colour, std::move(text)}};
}

// The outcome screens share one layout: two empty lines, the opened safe with
// a text after each row, a league's line, and the closing lines with their
// continue prompt.
void ShowOutcomeScreen(Door& door, const std::vector<RowText>& texts, const std::string& leagueLine = "") {
  StartGameScreen(door);
  door.Emit();
  const PictureRows& picture = OpenedSafePicture();
  for (std::size_t i = 0; i < picture.size(); ++i) {
    door.Say(Colour::kWhiteOnBlue, picture[i]);
    for (const Piece& piece : texts[i]) door.Say(piece.colour, piece.text);
    door.Emit();
  }
  if (!leagueLine.empty()) SayLine(door, {{Colour::kCyan, leagueLine}});
  door.Emit();
  SayLine(door, {{Colour::kWhiteOnRed, "     Thank you for playing The Zarvo !     "}});
  door.Emit();
  door.Say(Colour::kWhite, "       Press [ENTER] to continue...");
  door.ReadLine();
  door.TakeLocalKey();
}

const std::string kBlankSign(28, ' ');

}  // namespace

bool RecordOpenedSafe(Game& game) {
  Door& door = game.door;
  game.visit.resultText = "OPENED The Zarvo!";
  if (InLocalTestMode(door)) return true;
  if (game.league ? !game.league->Claim(door, game.visit.attemptCount) : !ClaimChampion(door.files())) return false;
  FillOpenedNotice(game);
  door.WriteBulletins();
  return true;
}

void ShowOpenedSafe(Game& game) {
  Door& door = game.door;
  ShowOutcomeScreen(
      door, {kSeparator, RowText{{Colour::kCyan, "        The Zarvo is now..."}},
             RowText{{Colour::kWhite, "              OPEN!!"}}, kSeparator,
             RowText{{Colour::kCyan, "   The New Champ is..."}},
             RowText{{Colour::kYellow, "   " + door.call.callerName}}, kSeparator,
             RowText{{Colour::kCyan, "   The Zarvo contains..."}},
             RowText{{Colour::kYellow, "   " + game.settings.contents}}, kSeparator,
             Sign(Colour::kWhiteOnRed, "The Sysop has been notified!"), kSeparator, kNothing},
      game.league ? game.league->claimLine() : "");
  door.LogNormalExit();
  door.ExitToBbs();
}

void ShowAlarmNotice(Game& game) {
  Door& door = game.door;
  RecordFailedVisit(game);
  auto line = [](std::string text) { return Sign(Colour::kCyan, std::move(text)); };
  ShowOutcomeScreen(
      door, {kSeparator,
             line(kBlankSign),
             line(" The Alarm has been set to  "),
             RowText{{Colour::kWhite, "   "},
                     {Colour::kCyan, " allow only "},
                     {Colour::kYellow, NumberText(game.settings.alarmLimit)}},
             line(" attempts to be made!       "),
             line(kBlankSign),
             line(" You may try again, but if  "),
             line(" the combination scrambler  "),
             line(" is on any numbers you hit  "),
             line(" will be changed!           "),
             line(kBlankSign),
             kSeparator,
             kNothing});
  door.LogNormalExit();
  door.ExitToBbs();
}

void QuitGame(Game& game) {
  Door& door = game.door;
  StartGameScreen(door);
  for (const std::string& row : WideSafePicture())
    SayLine(door, {{Colour::kWhite, std::string(17, ' ')}, {Colour::kWhiteOnBlue, row}});
  door.Emit();
  // "you you" is the farewell as callers know it: kept on purpose.
  SayLine(door, {{Colour::kYellow, "                        Thank you you playing The Zarvo !"}});
  door.Emit();
  RecordFailedVisit(game);
  door.LogNormalExit();
  door.ExitToBbs();
}

void ShowAlreadyOpened(Door& door, VisitLogged visit, const std::string& leagueLine) {
  auto line = [](std::string text) { return Sign(Colour::kWhiteOnRed, std::move(text)); };
  ShowOutcomeScreen(door, {kSeparator,
                           line(kBlankSign),
                           line("         The Zarvo          "),
                           line(kBlankSign),
                           line("      has been OPENED!      "),
                           line(kBlankSign),
                           line(kBlankSign),
                           line("    Please ask the Sysop    "),
                           line("    to reset the game.      "),
                           line(kBlankSign),
                           line(kBlankSign),
                           kSeparator,
                           kNothing},
                    leagueLine);
  if (visit == VisitLogged::kYes) door.LogNormalExit();
  door.ExitToBbs();
}

void RecordFailedVisit(Game& game) {
  Door& door = game.door;
  FillFailedNotice(game);
  if (!InLocalTestMode(door)) {
    door.WriteBulletins();
    StoreLastPlayer(door.files(), door.call.callerName);
  }
}

}  // namespace zarvo
