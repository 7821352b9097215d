#include "platform/line_speed.h"

#include <algorithm>

#include "platform/text_values.h"

namespace zarvo {

namespace {
// Far above any line's speed, and within a long.
constexpr std::size_t kLongestNumber = 9;
}  // namespace

LineSpeed::LineSpeed(std::string written) : text(std::move(written)) {
  // Written as a speed is written: "09600" names none, as it always has.
  bool digits = !text.empty() && text.size() <= kLongestNumber && std::all_of(text.begin(), text.end(), IsDigit);
  if (digits && (text.size() == 1 || text[0] != '0')) bitsPerSecond = std::stol(text);
}

}  // namespace zarvo
