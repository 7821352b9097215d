#include "league/sequence_set.h"

#include <limits>

namespace zarvo::league {

bool SequenceSet::contains(std::uint64_t number) const {
  auto after = runs_.upper_bound(number);
  if (after == runs_.begin()) return false;
  return std::prev(after)->second >= number;
}

void SequenceSet::insert(std::uint64_t number) {
  if (contains(number)) return;
  std::uint64_t first = number, last = number;
  auto after = runs_.upper_bound(number);
  if (after != runs_.begin()) {
    auto before = std::prev(after);
    if (before->second + 1 == number) {
      first = before->first;
      runs_.erase(before);
    }
  }
  if (after != runs_.end() && number != std::numeric_limits<std::uint64_t>::max() && after->first == number + 1) {
    last = after->second;
    runs_.erase(after);
  }
  runs_[first] = last;
}

std::string SequenceSet::text() const {
  std::string out;
  for (const auto& [first, last] : runs_) {
    if (!out.empty()) out += ",";
    out += std::to_string(first);
    if (last != first) out += "-" + std::to_string(last);
  }
  return out;
}

std::optional<SequenceSet> SequenceSet::Parse(const std::string& text) {
  SequenceSet set;
  std::size_t at = 0;
  auto number = [&]() -> std::optional<std::uint64_t> {
    std::size_t start = at;
    std::uint64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 18)
      value = value * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    if (at == start) return std::nullopt;
    return value;
  };
  while (at < text.size()) {
    auto first = number();
    if (!first) return std::nullopt;
    std::uint64_t last = *first;
    if (at < text.size() && text[at] == '-') {
      ++at;
      auto end = number();
      if (!end || *end < *first) return std::nullopt;
      last = *end;
    }
    // As text() writes it: ascending runs that neither overlap nor touch.
    if (!set.runs_.empty() && set.runs_.rbegin()->second + 1 >= *first) return std::nullopt;
    set.runs_[*first] = last;
    if (at < text.size() && text[at++] != ',') return std::nullopt;
  }
  return set;
}

}  // namespace zarvo::league
