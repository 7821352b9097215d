#include "platform/line_speed.h"

#include <algorithm>

#include "platform/text_values.h"

namespace zarvo {

namespace {
// Far above any line's speed, and within a long.
constexpr std::size_t kLongestNumber = 9;
}  // namespace

LineSpeed::LineSpeed(std::string written) : text(std::move(written)) {
  if (!text.empty() && text.size() <= kLongestNumber && std::all_of(text.begin(), text.end(), IsDigit))
    bitsPerSecond = std::stol(text);
}

}  // namespace zarvo
