// The hub's rules: it answers a hello with the round, decides every claim
// in the order the claims are taken in (the first of an open round wins,
// whatever the boards' clocks say), acknowledges each, and tells every
// member each result.
#include "league/rules.h"

namespace zarvo::league {

namespace {

void SendToEveryMember(const LeagueSettings& settings, Kind kind, const std::vector<Field>& body, RuleOutput& out) {
  for (const Member& member : settings.members)
    if (member.address != settings.address) out.send.push_back({member.address, kind, body});
}

// The acknowledgement's first field; the round follows it (the league adds
// the round as it stands when its run ends).
std::vector<Field> AckBody(std::uint64_t round, std::uint64_t id, Verdict verdict, const Round& current) {
  std::vector<Field> body{{"ack", {std::to_string(round), std::to_string(id), VerdictName(verdict)}}};
  for (Field& field : RoundFields(current)) body.push_back(std::move(field));
  return body;
}

}  // namespace

Verdict HubDecideClaim(const LeagueSettings& settings, LeagueState& state, const Address& from, std::uint64_t round,
                       std::uint64_t id, Champion champion, RuleOutput& out) {
  Round& current = state.round;
  Verdict verdict;
  auto answered = state.answered.find({from, id});
  if (answered != state.answered.end()) {
    verdict = answered->second;
    out.note = "claim " + std::to_string(id) + " of " + from.text() + " again: " + VerdictName(verdict);
  } else {
    if (round != current.number || current.number == 0)
      verdict = Verdict::kClosed;
    else
      verdict = current.champion ? Verdict::kLost : Verdict::kWon;
    state.answered[{from, id}] = verdict;
    out.note = "claim " + std::to_string(id) + " of " + from.text() + " on round " + std::to_string(round) + ": " +
               VerdictName(verdict);
    if (verdict == Verdict::kWon) {
      // The board as the hub's sysop named it, not as it calls itself.
      const Member* member = settings.member(from);
      champion.boardName = from == settings.address ? settings.boardName : member ? member->name : from.text();
      champion.board = from;
      current.champion = champion;
      out.learned.push_back({current.number, champion});
      SendToEveryMember(settings, Kind::kRound, RoundFields(current), out);
    }
  }
  if (from != settings.address) out.send.push_back({from, Kind::kAck, AckBody(round, id, verdict, current)});
  return verdict;
}

void HubStartNextRound(const LeagueSettings& settings, LeagueState& state, const std::vector<std::string>& safe,
                       RuleOutput& out) {
  Round next;
  next.number = state.round.number + 1;
  next.safe = safe;
  next.lastNumber = state.round.number;
  next.lastChampion = state.round.champion;
  if (state.round.number > 0 && !state.round.champion) out.learned.push_back({state.round.number, std::nullopt});
  state.round = next;
  out.note = "round " + std::to_string(next.number) + " begins";
  SendToEveryMember(settings, Kind::kRound, RoundFields(next), out);
}

bool HubTakeIn(const LeagueSettings& settings, LeagueState& state, const Message& message, RuleOutput& out) {
  if (message.kind == Kind::kHello) {
    out.note = "hello from " + message.from.text();
    if (state.round.number > 0) out.send.push_back({message.from, Kind::kRound, RoundFields(state.round)});
    return true;
  }
  if (message.kind != Kind::kClaim) return false;
  const Field* claim = FindField(message.body, "claim");
  if (!claim || claim->values.size() != 6) return false;
  const auto& v = claim->values;
  auto round = ParseCount(v[0]), id = ParseCount(v[1]), attempts = ParseCount(v[4]);
  if (!round || !id || !attempts || *attempts > 1000000) return false;
  Champion champion{CleanLeagueText(v[2], kLeagueTextWidth), CleanLeagueText(v[3], kLeagueTextWidth), "",
                    message.from, static_cast<long>(*attempts), CleanLeagueText(v[5], 20)};
  HubDecideClaim(settings, state, message.from, *round, *id, champion, out);
  return true;
}

}  // namespace zarvo::league
