// The combination scrambler: numbers from its random source, each of 1 to 98
// equally likely, never from the clock.
#include "game/scrambler.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/fake/fake_random.h"
#include "platform/unix/real_random.h"

namespace zarvo {
namespace {

using Combination = std::array<std::int16_t, 3>;

GameSettings ScramblerOn() {
  GameSettings settings;
  settings.scramblerSetting = "Y";
  settings.combination = {99, 99, 99};
  return settings;
}

TEST(Scrambler, TakesWhatTheSourceGives) {
  // 4294967208 is the largest multiple of 98 below 2^32: a word from there
  // on would favour the low numbers, and is drawn again.
  struct Case {
    std::vector<std::uint32_t> words;
    Combination combination;
  } cases[] = {
      {{0, 97, 98}, {1, 98, 1}},
      {{41, 98 * 5 + 41, 4294967207u}, {42, 42, 98}},
      {{4294967208u, 0xffffffffu, 7, 8, 4294967295u, 9}, {8, 9, 10}},
  };
  for (const Case& c : cases) {
    FakeRandomSource random(c.words);
    GameSettings settings = ScramblerOn();
    ScrambleCombination(settings, random);
    EXPECT_EQ(settings.combination, c.combination) << c.words[0];
    EXPECT_EQ(random.left(), 0u) << "every word drawn, none more";
  }
}

TEST(Scrambler, OffKeepsTheLoadedCombinationAndDrawsNothing) {
  GameSettings settings;
  settings.scramblerSetting = "N";
  settings.combination = {12, 34, 56};
  FakeRandomSource random({1, 2, 3});
  ScrambleCombination(settings, random);
  EXPECT_EQ(settings.combination, (Combination{12, 34, 56}));
  EXPECT_EQ(random.drawn, 0u);
}

TEST(Scrambler, TheSystemSourceCoversOneToNinetyEightButNeverNinetyNine) {
  std::set<int> seen;
  std::set<Combination> combinations;
  constexpr int kVisits = 20000;
  for (int visit = 0; visit < kVisits; ++visit) {
    GameSettings settings = ScramblerOn();
    ScrambleCombination(settings, SystemRandomSource());
    for (int number : settings.combination) {
      ASSERT_GE(number, 1);
      ASSERT_LE(number, 98);
      seen.insert(number);
    }
    combinations.insert(settings.combination);
  }
  EXPECT_EQ(seen.size(), 98u);
  // Of 941192 combinations, 20000 draws repeat about 200 of them.
  EXPECT_GT(combinations.size(), static_cast<std::size_t>(kVisits * 95 / 100));
}

}  // namespace
}  // namespace zarvo
