#include "game/number_reading.h"

#include <limits>
#include <string>

#include "platform/run_error.h"
#include "platform/text_values.h"

namespace zarvo {

std::int16_t ReadWholeNumber(std::string_view line) {
  // The leading number saturates far beyond 16 bits, so a very long line of
  // digits still counts as too large.
  long value = LeadingNumber(std::string(line));
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    throw RunError(error_code::kOverflow, "number does not fit 16 bits: " + std::string(line));
  return static_cast<std::int16_t>(value);
}

}  // namespace zarvo
