#include "game/notice.h"

#include <array>
#include <string>

#include "platform/text_values.h"

namespace zarvo {

namespace {

void SetNotice(Door& door, const std::array<std::string, 5>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    door.shown.noticeLines[i] = FitToWidth(lines[i], Door::kNoticeWidth);
}

std::string Today(Door& door) { return FormatDate(door.console().readClock()); }

std::string CallerAndCity(const Door& door) {
  return door.call.callerName + " From: " + door.call.callerCity;
}

std::string Attempts(const Game& game) {
  return "Number of Attempts: " + NumberText(game.visit.attemptCount);
}

}  // namespace

void FillOpenedNotice(Game& game) {
  Door& door = game.door;
  SetNotice(door, {CallerAndCity(door), game.visit.resultText + " on: " + Today(door),
                   Attempts(game), "The thief was able to make off with...",
                   game.settings.contents});
}

void FillFailedNotice(Game& game) {
  Door& door = game.door;
  std::string combination;
  if (game.settings.ScramblerOn()) {
    const auto& numbers = game.settings.combination;
    combination = "The Real Combination was: " + NumberText(numbers[0]) + " " +
                  NumberText(numbers[1]) + " " + NumberText(numbers[2]);
  }
  SetNotice(door, {CallerAndCity(door), game.visit.resultText, Today(door), Attempts(game),
                   combination});
}

}  // namespace zarvo
