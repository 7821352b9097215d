#include "game/attempt.h"

#include "game/dial_entry.h"
#include "game/game_screen.h"
#include "game/line_drawing.h"
#include "game/outcomes.h"
#include "game/safe_picture.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

enum class Answer { kPlayAgain, kBackToMenu };

void DrawAttemptScreen(Game& game) {
  Door& door = game.door;
  const PlayerVisit& visit = game.visit;
  StartGameScreen(door);
  const std::string rule = "   " + HorizontalLine(31);
  const PictureRows& picture = AttemptSafePicture();
  auto row = [&](int line) { return Piece{Colour::kWhiteOnRed, picture[line - 1]}; };
  auto dial = [&](int line, int number) {
    SayLine(door, {row(line),
                   {Colour::kCyan, "    " + std::to_string(number) + " - ["},
                   {Colour::kWhite, visit.dialEntries[number - 1]},
                   {Colour::kCyan, "]"}});
  };
  SayLine(door, {row(1), {Colour::kBlue, rule}});
  SayLine(door, {row(2),
                 {Colour::kYellow, "    Alarm set for "},
                 {Colour::kCyan, NumberText(game.settings.alarmLimit)},
                 {Colour::kYellow, " attempts."}});
  SayLine(door, {row(3), {Colour::kWhite, "    The Last Combination you   "}});
  SayLine(door, {row(4), {Colour::kWhite, "    attempted was...           "}});
  dial(5, 1);
  dial(6, 2);
  dial(7, 3);
  SayLine(door, {row(8),
                 {Colour::kYellow, "    Your Stethoscope is: "},
                 {Colour::kWhite, visit.stethoscopeText}});
  SayLine(door, {row(9), {Colour::kBlue, rule}});
  SayLine(door, {row(10), {Colour::kYellow, "           Attempt Number"}});
  SayLine(door, {row(11),
                 {Colour::kWhite, "                [" + std::to_string(visit.attemptCount) + "]"}});
  SayLine(door, {row(12), {Colour::kBlue, rule}});
  door.Emit();
}

std::string AskDial(Door& door, const char* direction, const char* dots) {
  door.Say(Colour::kCyan, direction);
  door.Say(Colour::kWhite, dots);
  return JudgeEntry(UpperCase(door.ReadLine()));
}

bool MatchesCombination(const Game& game, int dial) {
  return EntryValue(game.visit.dialEntries[dial]) == game.settings.combination[dial];
}

Answer AskPlayAgain(Door& door) {
  for (;;) {
    door.Say(Colour::kWhite, " " + TrimBlanks(door.call.minutesShown) + " Min. Remaining");
    door.Say(Colour::kCyan, " - Play again?");
    door.Say(Colour::kBlue, " [");
    door.Say(Colour::kYellow, "Y/n");
    door.Say(Colour::kBlue, "] ");
    door.Say(Colour::kWhite, "");
    std::string answer = UpperCase(door.ReadLine());
    if (answer == "Y" || answer.empty()) return Answer::kPlayAgain;
    if (answer == "N") return Answer::kBackToMenu;
  }
}

}  // namespace

void PlayAttempt(Game& game) {
  Door& door = game.door;
  PlayerVisit& visit = game.visit;
  for (;;) {
    if (visit.attemptCount >= game.settings.alarmLimit) ShowAlarmNotice(game);
    ++visit.attemptCount;
    DrawAttemptScreen(game);

    visit.dialEntries[0] = AskDial(door, " Dial Right to", "...: ");
    visit.dialEntries[1] = AskDial(door, " Dial Left to", "....: ");
    visit.dialEntries[2] = AskDial(door, " Dial Right to", "...: ");

    if (game.settings.StethoscopeWorks()) {
      for (int dial = 0; dial < 3; ++dial)
        if (MatchesCombination(game, dial)) visit.dialEntries[dial] += " - Click! Got it!";
    }

    // The entries decide: a win is on record before the dialling is shown,
    // so a caller who hangs up during it keeps the win.
    const bool opened =
        MatchesCombination(game, 0) && MatchesCombination(game, 1) && MatchesCombination(game, 2);
    const bool champion = opened && RecordOpenedSafe(game);

    const char* dialling[] = {" Dialing Right...: ", " Dialing Left....: ", " Dialing Right...: "};
    for (int dial = 0; dial < 3; ++dial) {
      SayLine(door, {{Colour::kYellow, dialling[dial]}, {Colour::kCyan, visit.dialEntries[dial]}});
      door.DelaySeconds(2);
    }

    if (opened) {
      door.DelaySeconds(1);
      if (!champion) ShowAlreadyOpened(door, VisitLogged::kYes, game.league ? game.league->standingLine() : "");
      ShowOpenedSafe(game);
    }

    door.Say(Colour::kCyan, "    The Zarvo is still closed!  ");
    if (AskPlayAgain(door) == Answer::kBackToMenu) return;
  }
}

}  // namespace zarvo
