#pragma once
// The league safe as this board's callers play it: with LEAGUE.CFG in the
// door's directory and a round from the hub, the round's safe stands in for
// ZARVO.DAT's and ZARVO.SYS's, a win is a claim sent to the league, and the
// outcome screens add one line each. Without LEAGUE.CFG none of this exists.
#include <optional>
#include <string>
#include <vector>

#include "door/door.h"
#include "league/league.h"

namespace zarvo {

class LeagueSafe {
 public:
  // The round this board plays, once what the hub has sent since is taken in
  // (not in local test mode, which changes no file); nothing without a
  // league or before the first round has come.
  static std::optional<LeagueSafe> ForCall(Door& door);

  // The seven lines of ZARVO.DAT that the round's safe is made of.
  const std::vector<std::string>& safeLines() const { return state_.round.safe; }
  // Claimed on this board and not yet decided, or decided: open to this board's callers.
  bool opened() const;
  // The already-opened screen's added line.
  std::string standingLine() const;
  // A caller opened it: the claim recorded at once and sent to the hub (at
  // the hub, decided at once). False when the round was claimed here or
  // decided before.
  bool Claim(const Door& door, int attempts);
  // The opened-safe screen's added line.
  std::string claimLine() const;

 private:
  LeagueSafe(league::League league, league::LeagueState state)
      : league_(std::move(league)), state_(std::move(state)) {}
  league::League league_;
  league::LeagueState state_;
  bool wonAtHub_ = false;
};

// The league's clock: the door's.
league::League::Clock LeagueClock(Door& door);

// The hub's RESET: the round ends with its result and the next begins on
// ZARVO.DAT, sent to every member; its number. Nothing on a board or
// without a league: a board's RESET touches only its own safe.
std::optional<std::uint64_t> StartNextLeagueRound(Door& door);

}  // namespace zarvo
