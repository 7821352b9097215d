#include "game/league_game.h"

#include "game/game_files.h"
#include "platform/text_values.h"

namespace zarvo {

static_assert(kSettingsLines == league::kSafeLines, "a league round's safe is the lines of ZARVO.DAT");

namespace {

// An added line: light cyan under the picture, within the screen's width.
std::string ScreenLine(const std::string& text) { return ("   " + text).substr(0, 79); }

}  // namespace

league::League::Clock LeagueClock(Door& door) {
  Console* console = &door.console();
  return [console] { return console->readClock(); };
}

std::optional<std::uint64_t> StartNextLeagueRound(Door& door) {
  auto league = league::League::Open(door.files(), LeagueClock(door));
  if (!league || !league->settings().isHub()) return std::nullopt;
  return league->StartNextRound(ReadSettingsLines(door.files()));
}

std::optional<LeagueSafe> LeagueSafe::ForCall(Door& door) {
  auto league = league::League::Open(door.files(), LeagueClock(door));
  if (!league) return std::nullopt;
  if (!door.call.localMode) league->TakeInAtCallStart();
  league::LeagueState state = league->ReadState();
  if (state.round.number == 0 || state.round.safe.size() != league::kSafeLines) return std::nullopt;
  return LeagueSafe(std::move(*league), std::move(state));
}

bool LeagueSafe::opened() const {
  return state_.round.champion || (state_.claim && state_.claim->round == state_.round.number);
}

std::string LeagueSafe::standingLine() const {
  if (const auto& champion = state_.round.champion)
    return ScreenLine("League champion: " + champion->caller + " on " + champion->boardName);
  return ScreenLine("The league safe is claimed here and not yet decided by the hub.");
}

bool LeagueSafe::Claim(const Door& door, int attempts) {
  using Outcome = league::League::ClaimOutcome;
  const Outcome outcome = league_.Claim(state_.round.number, door.call.callerName, door.call.callerCity, attempts);
  wonAtHub_ = outcome == Outcome::kWon;
  state_ = league_.ReadState();
  return outcome != Outcome::kTaken;
}

std::string LeagueSafe::claimLine() const {
  if (wonAtHub_) return ScreenLine("You are the league's champion: every board is told.");
  return ScreenLine("Your claim goes to the league: the champion is named when the hub answers.");
}

}  // namespace zarvo
