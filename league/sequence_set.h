#pragma once
// The sequence numbers taken in from one sender, kept as runs, so that the
// set stays small however long the league plays and however the mail
// reorders it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zarvo::league {

class SequenceSet {
 public:
  bool contains(std::uint64_t number) const;
  void insert(std::uint64_t number);
  // "1-5,7,9-12"; empty for none.
  std::string text() const;
  static std::optional<SequenceSet> Parse(const std::string& text);

 private:
  std::map<std::uint64_t, std::uint64_t> runs_;  // first -> last, disjoint, not touching
};

}  // namespace zarvo::league
