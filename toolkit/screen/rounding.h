#pragma once
// Rounding to the nearest integer with a half going to the even neighbour, as
// the toolkit's centring works out columns (25.5 gives 26, 2.5 gives 2).
#include <cmath>

namespace zarvo {

inline int RoundHalfEven(double value) {
  double below = std::floor(value);
  double fraction = value - below;
  int whole = static_cast<int>(below);
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  return (whole % 2 == 0) ? whole : whole + 1;
}

}  // namespace zarvo
