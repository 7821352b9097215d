// The hub's work grows with the messages, not with the boards squared: 200
// member boards each send a claim, which the hub takes in, decides and
// answers in one run, against the clock in an optimised native build.
#include <chrono>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/league/league_net.h"

namespace zarvo::league {
namespace {

TEST(LeagueScale, TwoHundredBoardsClaimingAreDecidedAndAnsweredQuickly) {
  LeagueNet net(200);
  net.startLeague();
  for (int n = 1; n <= 200; ++n) {
    net.board(n).league().Claim(1, "CALLER " + std::to_string(n), "X", 1);
    net.carry(net.board(n), net.hub());
  }
  const auto start = std::chrono::steady_clock::now();
  const auto report = net.hub().league().RunLeagueCommand(TestSafe());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(report.takenIn, 200);
  EXPECT_EQ(report.listed, 200);  // to each an answer, which carries the result
#if ZARVO_TIMED_BUILD
  EXPECT_LT(seconds, 2.0);
#endif
  EXPECT_EQ(ChampionOf(net.hub().state()), "CALLER 1@700:1/2");
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("200 claims taken in, decided and answered in %.3f s\n", seconds);
}

}  // namespace
}  // namespace zarvo::league
