#pragma once
// What the hub and a board do with one authenticated message, and what the
// hub does on its own: pure rules over the league state, which say what to
// send and which results became known; the league (league.h) takes the
// files in, in order, and carries out what the rules say.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/league_file.h"
#include "league/league_state.h"
#include "league/message.h"

namespace zarvo::league {

// A message to send. The hub's acknowledgements and rounds carry the round
// that the hub plays; the league may send a newer state of it in their place.
struct Outgoing {
  Address to;
  Kind kind;
  std::vector<Field> body;
};

// A round's result that the league bulletins are to show.
struct LearnedResult {
  std::uint64_t round;
  std::optional<Champion> champion;  // none: closed without one
};

struct RuleOutput {
  std::vector<Outgoing> send;
  std::vector<LearnedResult> learned;
  std::string note;  // for the league log
};

// A round's fields in a message or the state file, and back.
std::vector<Field> RoundFields(const Round& round);
// Takes the round's fields out of a message body; false when they are damaged.
bool ReadRoundFields(const std::vector<Field>& fields, Round& round);

// A text from another board as it may be shown: cut to `width`, its
// control bytes "?" (PrintableText, as a caller's text).
std::string CleanLeagueText(const std::string& text, std::size_t width);
constexpr std::size_t kLeagueTextWidth = 60;

// ---- the hub ----
// A message from member `from` (already checked: a member, addressed to the
// hub, authentic, not a repeat). False when its body is damaged.
bool HubTakeIn(const LeagueSettings& settings, LeagueState& state, const Message& message, RuleOutput& out);
// A claim from a member (or, with `from` the hub itself, from one of its
// own callers), decided: the first claim of the open round wins.
Verdict HubDecideClaim(const LeagueSettings& settings, LeagueState& state, const Address& from, std::uint64_t round,
                       std::uint64_t id, Champion champion, RuleOutput& out);
// Ends the current round with its result and starts the next on `safe`.
void HubStartNextRound(const LeagueSettings& settings, LeagueState& state, const std::vector<std::string>& safe,
                       RuleOutput& out);

// ---- a board ----
// A message from the hub (already checked). False when its body is damaged.
bool BoardTakeIn(LeagueState& state, const Message& message, RuleOutput& out);
// A round the hub sent: kept when it is newer than the one played, or the
// same one decided.
void BoardAdoptRound(LeagueState& state, const Round& round, RuleOutput& out);
// The claim message of the board's claim.
Outgoing ClaimMessage(const LeagueSettings& settings, const Claim& claim);

}  // namespace zarvo::league
