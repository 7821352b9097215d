#include "game/scrambler.h"

#include <random>

namespace zarvo {

void ScrambleCombination(GameSettings& settings, long secondsOfDay) {
  std::mt19937 generator(static_cast<std::mt19937::result_type>(secondsOfDay));
  std::uniform_int_distribution<int> dial(1, 98);
  std::array<std::int16_t, 3> drawn{};
  for (auto& number : drawn) number = static_cast<std::int16_t>(dial(generator));
  if (settings.ScramblerOn()) settings.combination = drawn;
}

}  // namespace zarvo
