#pragma once
// The speed of a caller's line as a drop file or DOOR.CFG writes it.
#include <optional>
#include <string>

namespace zarvo {

// The text is kept as written for what is shown and logged; every decision
// takes the number.
struct LineSpeed {
  LineSpeed() = default;
  explicit LineSpeed(std::string written);

  std::string text;  // empty: none given, the line keeps its own
  // The bits per second the text names; none when it is not a number
  // written in digits alone, without a leading zero.
  std::optional<long> bitsPerSecond;
  bool operator==(const LineSpeed&) const = default;
};

}  // namespace zarvo
