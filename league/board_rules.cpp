// A board's rules: it keeps the newest round the hub has sent (a late, older
// one changes nothing), learns each result, and stops sending its claim once
// the hub has acknowledged it.
#include "league/rules.h"

namespace zarvo::league {

void BoardAdoptRound(LeagueState& state, const Round& round, RuleOutput& out) {
  Round& current = state.round;
  if (round.number > current.number) {
    if (round.lastNumber > state.boxedRound && round.lastNumber > 0) {
      out.learned.push_back({round.lastNumber, round.lastChampion});
      state.boxedRound = round.lastNumber;
    }
    current = round;
    state.helloSent = -1;
    state.helloFile.clear();
    if (state.claim && state.claim->round < round.number) state.claim.reset();
    out.note = "round " + std::to_string(round.number) + " taken in";
  } else if (round.number == current.number && round.champion && !current.champion) {
    current.champion = round.champion;
    out.note = "round " + std::to_string(round.number) + " decided";
  } else {
    return;
  }
  if (current.champion && state.boxedRound < current.number) {
    out.learned.push_back({current.number, current.champion});
    state.boxedRound = current.number;
  }
}

bool BoardTakeIn(LeagueState& state, const Message& message, RuleOutput& out) {
  Round round;
  if (!ReadRoundFields(message.body, round)) return false;
  if (message.kind == Kind::kAck) {
    const Field* ack = FindField(message.body, "ack");
    if (!ack || ack->values.size() != 3) return false;
    auto claimRound = ParseCount(ack->values[0]), id = ParseCount(ack->values[1]);
    auto verdict = ParseVerdict(ack->values[2]);
    if (!claimRound || !id || !verdict) return false;
    if (state.claim && state.claim->id == *id) state.claim->verdict = verdict;
    BoardAdoptRound(state, round, out);
    out.note = "claim " + std::to_string(*id) + " acknowledged: " + VerdictName(*verdict) +
               (out.note.empty() ? "" : "; " + out.note);
    return true;
  }
  if (message.kind != Kind::kRound) return false;
  BoardAdoptRound(state, round, out);
  return true;
}

Outgoing ClaimMessage(const LeagueSettings& settings, const Claim& claim) {
  return {settings.hub,
          Kind::kClaim,
          {{"claim",
            {std::to_string(claim.round), std::to_string(claim.id), claim.caller, claim.city,
             std::to_string(claim.attempts), claim.boardTime}}}};
}

}  // namespace zarvo::league
