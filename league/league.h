#pragma once
// The league as this board (or the hub) takes part in it, over the files of
// its league directory (LEAGUE/ in the door's: the state, the log, refused
// files and the spool that the mailer sends from). Every operation runs
// under the league directory's lock, takes in what waits in the secure
// inbound in order of arrival, acts on it by the rules of rules.h, and
// hands what it sends to the mailer: written whole into the spool, then
// listed in the addressee's flow file. The state (the sequence numbers
// taken in among it) is written before a file leaves the inbound, and what
// is sent is in the spool before that, so a run killed at any point leaves
// nothing lost and nothing counted twice.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "league/league_file.h"
#include "league/league_state.h"
#include "league/rules.h"
#include "platform/clock.h"
#include "platform/dos_files.h"

namespace zarvo::league {

// A board sends its hello or its claim again when the last one has left
// the spool this long ago without an answer.
constexpr double kResendSeconds = 3600;

class League {
 public:
  using Clock = std::function<ClockReading()>;

  // The league of LEAGUE.CFG in the door's directory; nothing without the
  // file. A file that cannot be read as league settings is a RunError.
  static std::optional<League> Open(const DosFiles& files, Clock clock);
  League(const DosFiles& files, LeagueSettings settings, Clock clock);

  const LeagueSettings& settings() const { return settings_; }

  struct Report {
    int takenIn = 0, refused = 0, waiting = 0, listed = 0;
  };
  // zarvo30 LEAGUE: everything in the inbound taken in, and what is due
  // sent: a board's hello while it has no round, its claim again until the
  // hub acknowledges it; a hub without a round starts the first on `hubSafe`.
  Report RunLeagueCommand(const std::vector<std::string>& hubSafe);
  // At a call's start: only the names not looked at before; when none has
  // come, nothing is locked or written.
  void TakeInAtCallStart();
  // The hub's RESET: takes in what waits, ends the round with its result and
  // starts the next on `safe`, sent to every member. Its number.
  std::uint64_t StartNextRound(const std::vector<std::string>& safe);

  enum class ClaimOutcome {
    kSent,   // a board's claim recorded and sent to the hub
    kWon,    // the hub's own caller is the champion
    kTaken,  // the round was claimed or decided already: this caller is not first
  };
  ClaimOutcome Claim(std::uint64_t round, const std::string& caller, const std::string& city, long attempts);

  // The state as last written (no lock: it is replaced whole).
  LeagueState ReadState() const;

  // The points of a locked run at which a test may stop the process, as a
  // kill -9 would: each comes once its step is complete.
  enum class Step { kSpoolWritten, kStateWritten, kBoxWritten, kInboundFileRemoved, kFlowLineAdded };
  void WatchSteps(std::function<void(Step)> watch) { watchSteps_ = std::move(watch); }

 private:
  struct Run;
  // Runs `work` under the lock on the state as written, then commits it.
  template <typename Work>
  Report Locked(double busyWait, Work work);
  void TakeIn(Run& run, bool onlyNew);
  // Writes the message into the spool; its sequence number.
  std::uint64_t Post(Run& run, const Outgoing& outgoing);
  void Apply(Run& run, RuleOutput output);
  void SendOutgoing(Run& run);
  void Commit(Run& run, double busyWait);
  // Lists every spool file of a written state in its addressee's flow file.
  int ListSpool(std::uint64_t nextSequence, double busyWait);
  bool InSpool(const std::string& name) const;
  void Log(const std::string& text);
  void Reached(Step step);
  double Now() const;
  std::string BoardTime() const;

  const DosFiles* files_;
  LeagueSettings settings_;
  Clock clock_;
  std::optional<unsigned> spoolGroup_;
  std::function<void(Step)> watchSteps_;
};

}  // namespace zarvo::league
