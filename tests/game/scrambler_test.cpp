// The combination scrambler over every second of the day.
#include "game/scrambler.h"

#include <gtest/gtest.h>

#include <set>

namespace zarvo {
namespace {

TEST(Scrambler, DrawsOneToNinetyEightButNeverNinetyNine) {
  GameSettings on;
  on.scramblerSetting = "Y";
  std::set<int> seen;
  for (long second = 0; second < 86400; ++second) {
    GameSettings settings = on;
    settings.combination = {99, 99, 99};
    ScrambleCombination(settings, second);
    for (int number : settings.combination) {
      ASSERT_GE(number, 1) << "second " << second;
      ASSERT_LE(number, 98) << "second " << second;
      seen.insert(number);
    }
  }
  EXPECT_EQ(seen.size(), 98u);
}

TEST(Scrambler, DifferentSecondsGiveDifferentCombinations) {
  GameSettings first, second;
  first.scramblerSetting = second.scramblerSetting = "Y";
  ScrambleCombination(first, 36000);
  ScrambleCombination(second, 36001);
  EXPECT_NE(first.combination, second.combination);
}

TEST(Scrambler, OffKeepsTheLoadedCombination) {
  GameSettings settings;
  settings.scramblerSetting = "N";
  settings.combination = {12, 34, 56};
  ScrambleCombination(settings, 36000);
  EXPECT_EQ(settings.combination, (std::array<std::int16_t, 3>{12, 34, 56}));
}

}  // namespace
}  // namespace zarvo
