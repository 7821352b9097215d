#include "game/dial_entry.h"

#include <locale>
#include <sstream>
#include <string>

#include "platform/text_values.h"

namespace zarvo {

namespace {

// The number at the start of an entry: leading blanks skipped, then an
// optional sign, digits, and a point with more digits.
std::string_view NumberAtStart(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return {};
  std::size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  return text.substr(start, i - start);
}

}  // namespace

std::string JudgeEntry(const std::string& typed) {
  if (typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'Z') return "Must be a Number!";
  double value = EntryValue(typed);
  if (value < 1 || value > 99) return "Number off the Dial!";
  return typed;
}

double EntryValue(std::string_view entry) {
  std::string_view number = NumberAtStart(entry);
  bool negative = !number.empty() && number.front() == '-';
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) number.remove_prefix(1);
  // Read in the classic locale, whatever the system's decimal point is; a
  // lone point, or a number no double holds, is 0. (A stream rather than
  // from_chars: libc++ has no from_chars for double.)
  std::istringstream digits{std::string(number)};
  digits.imbue(std::locale::classic());
  double value = 0;
  if (!(digits >> value)) value = 0;
  return negative ? -value : value;
}

}  // namespace zarvo
