#include "toolkit/disk/dos_wildcard.h"

#include <string_view>

#include "platform/text_values.h"

namespace zarvo {

namespace {

bool Matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  // Where the last * was met, and the name position it now stands up to.
  std::size_t starAt = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesDosPattern(const std::string& pattern, const std::string& name) {
  if (Matches(pattern, name)) return true;
  std::string_view view(pattern);
  return view.size() >= 2 && view.substr(view.size() - 2) == ".*" &&
         name.find('.') == std::string::npos && Matches(view.substr(0, view.size() - 2), name);
}

}  // namespace zarvo
