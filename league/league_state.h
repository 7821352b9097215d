#pragma once
// What a board or the hub keeps of the league between runs, in one file of
// the door's league directory, replaced whole: the round it plays, this
// board's claim, the sequence numbers taken in from each sender, and the
// hub's answers to claims.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "league/address.h"
#include "league/fields.h"
#include "league/sequence_set.h"

namespace zarvo::league {

// The caller who opened a league safe, as the claim told it.
struct Champion {
  std::string caller, city, boardName;
  Address board;
  long attempts = 0;
  std::string boardTime;  // the board's clock when it was opened: shown, never compared
};

// The seven lines of ZARVO.DAT that make a safe.
constexpr std::size_t kSafeLines = 7;

struct Round {
  std::uint64_t number = 0;         // 0: no round yet
  std::vector<std::string> safe;    // the seven lines of the hub's ZARVO.DAT
  std::optional<Champion> champion;  // once decided
  // The round before and its result (no champion: closed without one).
  std::uint64_t lastNumber = 0;
  std::optional<Champion> lastChampion;
};

enum class Verdict { kWon, kLost, kClosed };
std::string VerdictName(Verdict verdict);
std::optional<Verdict> ParseVerdict(const std::string& name);

// This board's claim on a round: sent until the hub acknowledges it.
struct Claim {
  std::uint64_t round = 0, id = 0;
  std::string caller, city;
  long attempts = 0;
  std::string boardTime;
  std::optional<Verdict> verdict;  // the hub's acknowledgement
  double lastSent = 0;             // the clock's absolute seconds
  std::string sentFile;            // the spool file of the last sending
};

struct LeagueState {
  Round round;
  std::uint64_t nextSequence = 1;
  std::map<Address, SequenceSet> taken;  // by sender
  std::optional<Claim> claim;            // a board's, on the round it plays
  double helloSent = -1;                 // a board's last hello, -1 for none
  std::string helloFile;
  std::uint64_t boxedRound = 0;          // the latest round whose result is in the league bulletins
  // The hub's answers, by member and claim, so that a claim taken in
  // twice is answered alike and changes nothing.
  std::map<std::pair<Address, std::uint64_t>, Verdict> answered;
  std::vector<std::string> waiting;      // inbound names left for later (short)
  // Results whose boxes are owed to the league bulletins: written after the
  // state that learned them, and cleared once they are there.
  std::vector<std::pair<std::uint64_t, std::optional<Champion>>> boxesDue;
};

std::vector<Field> ChampionFields(const std::string& key, const Champion& champion);
std::optional<Champion> ChampionFromField(const Field& field);

// The state's file text and back; a damaged file is a RunError for the
// caller to report (the league's state is never guessed).
std::vector<std::string> FormatState(const LeagueState& state);
std::optional<LeagueState> ParseState(const std::string& text);

}  // namespace zarvo::league
