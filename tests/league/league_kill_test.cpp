// A run killed (kill -9) at each step of taking in and of sending: the next
// run finishes its work, no claim is lost and none counts twice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/league/league_net.h"

namespace zarvo::league {
namespace {

using Step = League::Step;

// Runs `work` in a child process that kills itself at the `nth` time it
// reaches `step`; false when the work ended before that.
template <typename Work>
bool KilledAt(League& league, Step step, int nth, Work work) {
  pid_t child = ::fork();
  if (child == 0) {
    int reached = 0;
    league.WatchSteps([&](Step now) {
      if (now == step && ++reached == nth) ::raise(SIGKILL);
    });
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int Boxes(const Node& node, const std::string& caller) { return Count(node.bulletin(), caller + " From:"); }

const Step kSteps[] = {Step::kSpoolWritten, Step::kStateWritten, Step::kBoxWritten, Step::kInboundFileRemoved,
                       Step::kFlowLineAdded};

TEST(LeagueKilled, TheHubKilledAtAnyStepOfDecidingLosesAndDoublesNothing) {
  int kills = 0;
  for (Step step : kSteps) {
    for (int nth = 1;; ++nth) {
      LeagueNet net(2);
      net.startLeague();
      net.board(1).league().Claim(1, "FIRST", "A", 1);
      net.board(2).league().Claim(1, "SECOND", "B", 1);
      net.carry(net.board(1), net.hub());
      net.carry(net.board(2), net.hub());
      if (!KilledAt(net.hub().league(), step, nth, [&] { net.hub().league().RunLeagueCommand(TestSafe()); })) break;
      ++kills;
      SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(step)) + " #" + std::to_string(nth));
      net.answer();
      net.answer();
      const LeagueState hub = net.hub().state();
      ASSERT_TRUE(hub.round.champion);
      EXPECT_EQ(hub.round.champion->caller, "FIRST");
      EXPECT_EQ(hub.answered.size(), 2u);
      EXPECT_EQ(Boxes(net.hub(), "FIRST"), 1);
      for (int n = 1; n <= 2; ++n) {
        const LeagueState board = net.board(n).state();
        ASSERT_TRUE(board.round.champion);
        EXPECT_EQ(board.round.champion->caller, "FIRST");
        ASSERT_TRUE(board.claim && board.claim->verdict);
        EXPECT_EQ(*board.claim->verdict, n == 1 ? Verdict::kWon : Verdict::kLost);
        EXPECT_EQ(Boxes(net.board(n), "FIRST"), 1);
      }
    }
  }
  EXPECT_EQ(kills, 8);  // two spool files, the state, a box, two inbound files, two flow lines
}

TEST(LeagueKilled, ABoardKilledAtAnyStepOfClaimingEndsWithOneClaimOrNone) {
  int kills = 0;
  for (Step step : kSteps) {
    for (int nth = 1;; ++nth) {
      LeagueNet net(1);
      net.startLeague();
      if (!KilledAt(net.board(1).league(), step, nth, [&] { net.board(1).league().Claim(1, "ONLY", "A", 1); })) break;
      ++kills;
      SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(step)) + " #" + std::to_string(nth));
      const bool recorded = net.board(1).state().claim.has_value();
      net.advance(kResendSeconds);
      net.answer();
      net.answer();
      const LeagueState hub = net.hub().state();
      // A claim killed before it was recorded never happened; one recorded reaches the hub once.
      EXPECT_EQ(hub.round.champion.has_value(), recorded);
      EXPECT_EQ(hub.answered.size(), recorded ? 1u : 0u);
      EXPECT_EQ(net.board(1).state().round.champion.has_value(), recorded);
      EXPECT_TRUE(net.board(1).filesIn("LEAGUE/spool").empty());
    }
  }
  EXPECT_GE(kills, 3);
}

}  // namespace
}  // namespace zarvo::league
