#include "toolkit/screen/scroll_banner.h"

#include <algorithm>

#include "toolkit/screen/clock_wait.h"
#include "toolkit/screen/rounding.h"
#include "toolkit/screen/text_placement.h"

namespace zarvo {

namespace {
constexpr double kStepSeconds = 0.1;
}  // namespace

void ScrollBanner(Console& pc, std::int16_t row, std::int16_t centre, Colours colours,
                  const std::string& text) {
  if (centre == 0) centre = CellScreen::kCols / 2;
  const std::size_t length = text.size();
  const int column = RoundHalfEven(centre - static_cast<double>(length) / 2);
  std::size_t step = 0;
  for (;;) {
    if (++step > length) step = 1;
    // Rotated left by step - 1: the text moves one character to the left per step.
    std::size_t shift = std::min(step - 1, length);
    std::string shown = text.substr(shift) + text.substr(0, shift);
    PrintAt(pc, row, static_cast<std::int16_t>(column), colours, shown);
    ClockReading start = pc.readClock();
    // A pause that meets midnight ends there, as the time-of-day clock wraps.
    SleepUntil(pc, start, std::min(start.secondsOfDay + kStepSeconds, kSecondsPerDay));
    if (!pc.pollKey().empty()) return;
  }
}

}  // namespace zarvo
