#include "game/scrambler.h"

#include <array>

namespace zarvo {

namespace {

constexpr std::uint32_t kHighestDrawn = 98;
// The words below the largest multiple of 98 that 32 bits hold; one at or
// above it is drawn again, so that no number is likelier than another.
constexpr std::uint64_t kFairWords = ((std::uint64_t{1} << 32) / kHighestDrawn) * kHighestDrawn;

}  // namespace

void ScrambleCombination(GameSettings& settings, RandomSource& random) {
  if (!settings.ScramblerOn()) return;
  std::array<std::int16_t, 3> drawn{};
  std::size_t have = 0;
  while (have < drawn.size()) {
    std::array<std::uint32_t, 3> words{};
    const auto wanted = std::span(words).first(drawn.size() - have);
    random.fill(wanted);
    for (std::uint32_t word : wanted)
      if (word < kFairWords) drawn[have++] = static_cast<std::int16_t>(1 + word % kHighestDrawn);
  }
  settings.combination = drawn;
}

}  // namespace zarvo
