/*
 * Converts the league state to lines of keyed fields and back. FormatState puts the round's fields
 * first and then the board's and hub's own records; ParseState has ReadRoundFields pick the round
 * out of all the fields and then goes through the rest itself. The two sides agree on the order
 * and number of values in each field, so a change to one needs the same change in the other.
 * Reading is strict: a wrong count, a bad number or an unknown key gives nullopt for the whole
 * text, not a partial state.
 */
#include "league/league_state.h"

#include "league/rules.h"

#include <cstdlib>

namespace zarvo::league {

namespace {

std::optional<double> Seconds(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12x" fails on the 'x'. Empty text needs
  // its own test, because there `end` is already at the terminator.
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

std::string SecondsText(double seconds) {
  char buffer[40];
  // Three decimals keep the time to the millisecond: 1.23456 is written as 1.235.
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  return buffer;
}

// The dividing line between the two readers: ReadRoundFields passes over keys that are not listed
// here, and ParseState passes over those that are. A new round key must be added here, or
// ParseState rejects the state.
bool IsRoundKey(const std::string& key) {
  return key == "round" || key == "safe" || key == "champion" || key == "last-round" || key == "last-champion";
}

}  // namespace

std::string VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kWon: return "won";
    case Verdict::kLost: return "lost";
    case Verdict::kClosed: return "closed";
  }
  return "closed";
}

std::optional<Verdict> ParseVerdict(const std::string& name) {
  // Compares with VerdictName's own output, so the names are spelled in one place. A new verdict
  // has to join this list to be readable.
  for (Verdict verdict : {Verdict::kWon, Verdict::kLost, Verdict::kClosed})
    if (VerdictName(verdict) == name) return verdict;
  return std::nullopt;
}

// Six values in a fixed order that ChampionFromField reads by position; the key is the caller's
// choice, and may be empty when the values alone are wanted.
std::vector<Field> ChampionFields(const std::string& key, const Champion& champion) {
  return {{key,
           {champion.caller, champion.city, champion.boardName, champion.board.text(),
            std::to_string(champion.attempts), champion.boardTime}}};
}

std::optional<Champion> ChampionFromField(const Field& field) {
  if (field.values.size() != 6) return std::nullopt;
  auto board = ParseAddress(field.values[3]);
  auto attempts = ParseCount(field.values[4]);
  // The upper limit is tested before the count is narrowed to long below.
  if (!board || !attempts || *attempts > 1000000) return std::nullopt;
  return Champion{CleanLeagueText(field.values[0], kLeagueTextWidth), CleanLeagueText(field.values[1], kLeagueTextWidth),
                  CleanLeagueText(field.values[2], kLeagueTextWidth), *board, static_cast<long>(*attempts),
                  CleanLeagueText(field.values[5], kLeagueTextWidth)};
}

std::vector<std::string> FormatState(const LeagueState& state) {
  std::vector<Field> fields = RoundFields(state.round);
  fields.push_back({"next-sequence", {std::to_string(state.nextSequence)}});
  // The seventh value is empty while the claim has no verdict, which keeps the count at the nine
  // that ParseState requires.
  if (const auto& claim = state.claim)
    fields.push_back({"claim",
                      {std::to_string(claim->round), std::to_string(claim->id), claim->caller, claim->city,
                       std::to_string(claim->attempts), claim->boardTime,
                       claim->verdict ? VerdictName(*claim->verdict) : "", SecondsText(claim->lastSent),
                       claim->sentFile}});
  // A negative time stands for no hello, so no line is written and ParseState keeps the default of
  // -1.
  if (state.helloSent >= 0) fields.push_back({"hello", {SecondsText(state.helloSent), state.helloFile}});
  fields.push_back({"boxed-round", {std::to_string(state.boxedRound)}});
  for (const auto& [sender, set] : state.taken) fields.push_back({"taken", {sender.text(), set.text()}});
  for (const auto& [key, verdict] : state.answered)
    fields.push_back({"answered", {key.first.text(), std::to_string(key.second), VerdictName(verdict)}});
  for (const std::string& name : state.waiting) fields.push_back({"waiting", {name}});
  // A round that closed without a champion has one value, its number; with a champion it has
  // seven, the number and the six from ChampionFields. The count is how ParseState tells them
  // apart.
  for (const auto& [round, champion] : state.boxesDue) {
    Field box{"box-due", {std::to_string(round)}};
    if (champion) {
      const std::vector<Field> described = ChampionFields("", *champion);
      box.values.insert(box.values.end(), described[0].values.begin(), described[0].values.end());
    }
    fields.push_back(std::move(box));
  }
  return FieldLines(fields);
}

std::vector<Field> RoundFields(const Round& round) {
  std::vector<Field> fields{{"round", {std::to_string(round.number)}}};
  // An empty safe writes no line at all, and reading without one leaves it empty too.
  if (!round.safe.empty()) fields.push_back({"safe", round.safe});
  if (round.champion) fields.push_back(ChampionFields("champion", *round.champion)[0]);
  fields.push_back({"last-round", {std::to_string(round.lastNumber)}});
  if (round.lastChampion) fields.push_back(ChampionFields("last-champion", *round.lastChampion)[0]);
  return fields;
}

bool ReadRoundFields(const std::vector<Field>& fields, Round& round) {
  // Filled here and copied to `round` at the end, so the caller's round is untouched when a field
  // turns out bad.
  Round read;
  bool numbered = false;
  for (const Field& field : fields) {
    if (!IsRoundKey(field.key)) continue;
    if (field.key == "safe") {
      // A safe is whole or absent: no values, or exactly kSafeLines.
      if (!field.values.empty() && field.values.size() != kSafeLines) return false;
      read.safe.clear();
      for (const std::string& line : field.values) read.safe.push_back(CleanLeagueText(line, kLeagueTextWidth));
      continue;
    }
    if (field.key == "champion" || field.key == "last-champion") {
      auto champion = ChampionFromField(field);
      if (!champion) return false;
      (field.key == "champion" ? read.champion : read.lastChampion) = champion;
      continue;
    }
    auto number = field.values.size() == 1 ? ParseCount(field.values[0]) : std::nullopt;
    if (!number) return false;
    (field.key == "round" ? read.number : read.lastNumber) = *number;
    numbered = numbered || field.key == "round";
  }
  // The "round" field is required. Number 0, no round yet, may go without a safe, but a round from
  // 1 up needs its seven lines.
  if (!numbered || (read.number > 0 && read.safe.size() != kSafeLines)) return false;
  round = read;
  return true;
}

std::optional<LeagueState> ParseState(const std::string& text) {
  LeagueState state;
  const std::vector<Field> all = ParseFields(text);
  if (!ReadRoundFields(all, state.round)) return std::nullopt;
  for (const Field& field : all) {
    const auto& v = field.values;
    // For fields that hold a single count: another number of values is treated like an unreadable
    // number.
    auto one = [&]() { return v.size() == 1 ? ParseCount(v[0]) : std::nullopt; };
    if (IsRoundKey(field.key)) {
      continue;
    } else if (field.key == "next-sequence") {
      auto n = one();
      // Sequence numbers start at 1, so a stored 0 is taken as damage.
      if (!n || *n == 0) return std::nullopt;
      state.nextSequence = *n;
    } else if (field.key == "claim") {
      if (v.size() != 9) return std::nullopt;
      auto round = ParseCount(v[0]), id = ParseCount(v[1]), attempts = ParseCount(v[4]);
      auto sent = Seconds(v[7]);
      if (!round || !id || !attempts || !sent) return std::nullopt;
      Claim claim{*round, *id, v[2], v[3], static_cast<long>(*attempts), v[5], std::nullopt, *sent, v[8]};
      // Empty means not yet acknowledged, whereas a name that ParseVerdict does not know makes the
      // state unreadable.
      if (!v[6].empty()) {
        claim.verdict = ParseVerdict(v[6]);
        if (!claim.verdict) return std::nullopt;
      }
      state.claim = claim;
    } else if (field.key == "hello") {
      auto sent = v.size() == 2 ? Seconds(v[0]) : std::nullopt;
      if (!sent) return std::nullopt;
      state.helloSent = *sent;
      state.helloFile = v[1];
    } else if (field.key == "boxed-round") {
      auto n = one();
      if (!n) return std::nullopt;
      state.boxedRound = *n;
    } else if (field.key == "taken") {
      // Each step runs only if the one before succeeded, so testing the last result covers the
      // value count, the address and the set. The "answered" field below works the same way.
      auto sender = v.size() == 2 ? ParseAddress(v[0]) : std::nullopt;
      auto set = sender ? SequenceSet::Parse(v[1]) : std::nullopt;
      if (!set) return std::nullopt;
      state.taken[*sender] = *set;
    } else if (field.key == "answered") {
      auto member = v.size() == 3 ? ParseAddress(v[0]) : std::nullopt;
      auto id = member ? ParseCount(v[1]) : std::nullopt;
      auto verdict = id ? ParseVerdict(v[2]) : std::nullopt;
      if (!verdict) return std::nullopt;
      state.answered[{*member, *id}] = *verdict;
    } else if (field.key == "box-due") {
      auto round = v.empty() ? std::nullopt : ParseCount(v[0]);
      if (!round) return std::nullopt;
      std::optional<Champion> champion;
      // Drops the leading round number and hands the remaining values to ChampionFromField, which
      // insists on six.
      if (v.size() > 1) {
        champion = ChampionFromField({"", std::vector<std::string>(v.begin() + 1, v.end())});
        if (!champion) return std::nullopt;
      }
      state.boxesDue.emplace_back(*round, champion);
    } else if (field.key == "waiting") {
      if (v.size() != 1) return std::nullopt;
      state.waiting.push_back(v[0]);
    } else {
      // A key unknown here fails the read, since skipping it would lose its line at the next
      // write.
      return std::nullopt;
    }
  }
  return state;
}

}  // namespace zarvo::league
