#include "game/number_reading.h"

#include <limits>
#include <string>

#include "platform/run_error.h"

namespace zarvo {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

std::string_view LeadingNumber(std::string_view text, bool withFraction) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return {};
  std::size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (withFraction && i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  return text.substr(start, i - start);
}

std::int16_t ReadWholeNumber(std::string_view line) {
  std::string_view number = LeadingNumber(line, false);
  bool negative = !number.empty() && number.front() == '-';
  long value = 0;
  for (char ch : number) {
    if (!IsDigit(ch)) continue;
    value = value * 10 + (ch - '0');
    // Stop before the long itself could overflow on a very long line.
    if (value > std::numeric_limits<std::int16_t>::max() + 1L) break;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    throw RunError(error_code::kOverflow, "number does not fit 16 bits: " + std::string(line));
  return static_cast<std::int16_t>(value);
}

}  // namespace zarvo
