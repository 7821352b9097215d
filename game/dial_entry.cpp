#include "game/dial_entry.h"

#include <charconv>

#include "game/number_reading.h"

namespace zarvo {

std::string JudgeEntry(const std::string& typed) {
  if (typed.size() == 1 && typed[0] >= 'A' && typed[0] <= 'Z') return "Must be a Number!";
  double value = EntryValue(typed);
  if (value < 1 || value > 99) return "Number off the Dial!";
  return typed;
}

double EntryValue(std::string_view entry) {
  std::string_view number = LeadingNumber(entry, true);
  bool negative = !number.empty() && number.front() == '-';
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) number.remove_prefix(1);
  // from_chars, unlike strtod, ignores the locale's decimal point; it leaves
  // the value at 0 for a lone sign or point.
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

}  // namespace zarvo
