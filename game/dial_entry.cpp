#include "game/dial_entry.h"

#include <charconv>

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
  // from_chars, unlike strtod, ignores the locale's decimal point; it leaves
  // the value at 0 for a lone sign or point.
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

}  // namespace zarvo
