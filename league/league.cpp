#include "league/league.h"

#include <algorithm>
#include <map>
#include <set>

#include "league/league_box.h"
#include "league/mail_files.h"
#include "league/message.h"
#include "platform/run_error.h"

namespace zarvo::league {

namespace {

constexpr const char* kStateFile = "LEAGUE/state";
constexpr const char* kLogFile = "LEAGUE/league.log";
constexpr const char* kSpool = "LEAGUE/spool";
constexpr const char* kRefused = "LEAGUE/refused";
// A mailer that holds a node's busy file this long is left to it until the
// next run; a call, which a caller waits for, does not wait for it at all.
constexpr double kCommandBusyWait = 5;
constexpr double kCallBusyWait = 0;

}  // namespace

struct League::Run {
  LeagueState state;
  Report report;
  std::vector<std::string> takenIn;  // inbound files to remove once the state is written
  std::vector<LearnedResult> learned;
  std::vector<Outgoing> outgoing;  // the rules' messages, sent when the run commits
};

std::optional<League> League::Open(const DosFiles& files, Clock clock) {
  const auto path = files.findExisting(kLeagueFile);
  if (!path) return std::nullopt;
  auto text = ReadSmallFile(*path, 1024 * 1024, AtLink::kFollow);
  if (!text) return std::nullopt;
  std::string problem;
  auto settings = ParseLeagueSettings(*text, problem);
  if (!settings) throw RunError(error_code::kInputPastEnd, std::string(kLeagueFile) + ": " + problem);
  return League(files, std::move(*settings), std::move(clock));
}

League::League(const DosFiles& files, LeagueSettings settings, Clock clock)
    : files_(&files), settings_(std::move(settings)), clock_(std::move(clock)), spoolGroup_(GroupId(settings_.spoolGroup)) {}

void League::Reached(Step step) {
  if (watchSteps_) watchSteps_(step);
}

double League::Now() const {
  const ClockReading now = clock_();
  return static_cast<double>(DayNumber(now)) * kSecondsPerDay + now.secondsOfDay;
}

std::string League::BoardTime() const {
  const ClockReading now = clock_();
  return FormatDate(now) + " " + FormatTime(now);
}

LeagueState League::ReadState() const {
  auto text = ReadSmallFile(files_->resolve(kStateFile), 256 * 1024 * 1024);
  if (!text) return {};
  auto state = ParseState(*text);
  if (!state) throw RunError(error_code::kInputPastEnd, std::string(kStateFile) + ": damaged");
  return *state;
}

void League::Log(const std::string& text) {
  // Every writer of the log holds the league's lock already.
  files_->appendUnlocked(kLogFile, {BoardTime() + " " + text});
}

template <typename Work>
League::Report League::Locked(double busyWait, Work work) {
  // The spool is the mailer's to read and empty; the rest is the door's alone.
  const unsigned shared = spoolGroup_ ? 0711 : 0700;
  MakeDirectory(files_->resolve("LEAGUE"), shared);
  MakeDirectory(files_->resolve(kSpool), spoolGroup_ ? 02770 : 0700, spoolGroup_);
  const auto lock = files_->lockDirectoryOf(kStateFile);
  Run run{ReadState(), {}, {}, {}, {}};
  work(run);
  Commit(run, busyWait);
  return run.report;
}

void League::TakeIn(Run& run, bool onlyNew) {
  LeagueState& state = run.state;
  const std::vector<InboundFile> arrived = ListMessageFiles(settings_.inbound);
  std::vector<std::string> stillWaiting;
  for (const InboundFile& file : arrived) {
    const bool seen = std::find(state.waiting.begin(), state.waiting.end(), file.name) != state.waiting.end();
    if (onlyNew && seen) {
      stillWaiting.push_back(file.name);
      continue;
    }
    const std::string path = settings_.inbound + "/" + file.name;
    auto bytes = ReadSmallFile(path, kMaxMessageBytes + 4096);
    if (!bytes) continue;
    const Reading reading = ReadMessage(*bytes);
    if (reading.status == Reading::Status::kShort) {
      stillWaiting.push_back(file.name);
      ++run.report.waiting;
      continue;
    }
    const Message& message = reading.message;
    std::string refusal;
    std::string key;
    if (reading.status == Reading::Status::kGarbled) {
      refusal = reading.problem;
    } else if (message.to != settings_.address) {
      refusal = "addressed to " + message.to.text();
    } else if (settings_.isHub()) {
      const Member* member = settings_.member(message.from);
      if (!member || message.from == settings_.address) refusal = "from " + message.from.text() + ", no member";
      else key = KeyBytes(member->key);
    } else if (message.from != settings_.hub) {
      refusal = "from " + message.from.text() + ", not the hub";
    } else {
      key = KeyBytes(settings_.key);
    }
    if (refusal.empty() && !Authentic(*bytes, key)) refusal = "fails the check of its key";
    if (refusal.empty() && state.taken[message.from].contains(message.sequence))
      refusal = "repeats sequence " + std::to_string(message.sequence) + " of " + message.from.text();
    RuleOutput output;
    if (refusal.empty()) {
      state.taken[message.from].insert(message.sequence);
      const bool understood = settings_.isHub() ? HubTakeIn(settings_, state, message, output)
                                                : BoardTakeIn(state, message, output);
      if (!understood) refusal = "a " + KindName(message.kind) + " it cannot read";
    }
    if (!refusal.empty()) {
      MoveAside(path, files_->resolve(kRefused), file.name);
      Log("refused " + file.name + ": " + refusal);
      ++run.report.refused;
      continue;
    }
    Log("took in " + file.name + (output.note.empty() ? "" : ": " + output.note));
    Apply(run, std::move(output));
    run.takenIn.push_back(path);
    ++run.report.takenIn;
  }
  state.waiting = stillWaiting;
}

std::uint64_t League::Post(Run& run, const Outgoing& outgoing) {
  const std::uint64_t sequence = run.state.nextSequence++;
  std::string key = settings_.key;
  if (settings_.isHub()) {
    const Member* member = settings_.member(outgoing.to);
    if (!member) return sequence;
    key = member->key;
  }
  const Message message{settings_.address, outgoing.to, sequence, outgoing.kind, outgoing.body};
  WriteWholeFile(files_->resolve(kSpool), MessageFileName(settings_.address, sequence),
                 EncodeMessage(message, KeyBytes(key)), spoolGroup_ ? 0640 : 0600, spoolGroup_);
  Reached(Step::kSpoolWritten);
  return sequence;
}

void League::Apply(Run& run, RuleOutput output) {
  for (Outgoing& outgoing : output.send) run.outgoing.push_back(std::move(outgoing));
  for (LearnedResult& result : output.learned) run.learned.push_back(std::move(result));
}

void League::SendOutgoing(Run& run) {
  // Every answer carries the round as it stands when the run ends, so one
  // message a member says it all: its acknowledgements, or else the round.
  std::set<Address> answered, told;
  for (const Outgoing& outgoing : run.outgoing)
    if (outgoing.kind == Kind::kAck) answered.insert(outgoing.to);
  const std::vector<Field> round = RoundFields(run.state.round);
  for (Outgoing& outgoing : run.outgoing) {
    if (outgoing.kind == Kind::kRound) {
      if (answered.count(outgoing.to) || !told.insert(outgoing.to).second) continue;
      outgoing.body = round;
    } else if (outgoing.kind == Kind::kAck) {
      outgoing.body.resize(1);
      outgoing.body.insert(outgoing.body.end(), round.begin(), round.end());
    }
    Post(run, outgoing);
  }
  run.outgoing.clear();
}

void League::Commit(Run& run, double busyWait) {
  SendOutgoing(run);
  LeagueState& state = run.state;
  for (const LearnedResult& result : run.learned) {
    if (settings_.isHub()) state.boxedRound = std::max(state.boxedRound, result.round);
    state.boxesDue.emplace_back(result.round, result.champion);
  }
  files_->replace(kStateFile, FormatState(state));
  Reached(Step::kStateWritten);
  if (!state.boxesDue.empty()) {
    for (const auto& [round, champion] : state.boxesDue) {
      WriteLeagueBulletins(*files_, settings_, {round, champion});
      Reached(Step::kBoxWritten);
    }
    state.boxesDue.clear();
    files_->replace(kStateFile, FormatState(state));
  }
  for (const std::string& path : run.takenIn) {
    RemoveFile(path);
    Reached(Step::kInboundFileRemoved);
  }
  run.report.listed = ListSpool(state.nextSequence, busyWait);
}

bool League::InSpool(const std::string& name) const {
  return !name.empty() && ReadSmallFile(files_->resolve(kSpool) + "/" + name, 1).has_value();
}

int League::ListSpool(std::uint64_t nextSequence, double busyWait) {
  const std::string spool = AbsolutePath(files_->resolve(kSpool));
  std::map<Address, std::vector<std::string>> byAddressee;
  for (const InboundFile& file : ListMessageFiles(spool)) {
    auto bytes = ReadSmallFile(spool + "/" + file.name, kMaxMessageBytes + 4096);
    if (!bytes) continue;
    const Reading reading = ReadMessage(*bytes);
    if (reading.status != Reading::Status::kWhole || reading.message.from != settings_.address) continue;
    // Written by a run that was killed before its state was: that run never
    // happened, and the sequence number is used again.
    if (reading.message.sequence >= nextSequence) {
      RemoveFile(spool + "/" + file.name);
      continue;
    }
    byAddressee[reading.message.to].push_back(spool + "/" + file.name);
  }
  if (byAddressee.empty()) return 0;
  int listed = 0;
  for (const auto& [to, paths] : byAddressee) {
    const FlowPlace place = FlowPlaceOf(settings_.outbound, settings_.address.zone, to, FlowExtension(settings_.flavour));
    MakeDirectory(place.directory, 0775, spoolGroup_);
    auto busy = BusyLock::Take(place.busyFile, busyWait);
    if (!busy) {
      Log("outbound of " + to.text() + " busy; its files wait for the next run");
      continue;
    }
    for (const std::string& path : paths) {
      const std::string line = "^" + path;
      if (FlowFileLists(place.flowFile, line)) continue;
      AppendFlowLine(place.flowFile, line, spoolGroup_);
      Reached(Step::kFlowLineAdded);
      ++listed;
    }
  }
  return listed;
}

League::Report League::RunLeagueCommand(const std::vector<std::string>& hubSafe) {
  return Locked(kCommandBusyWait, [&](Run& run) {
    TakeIn(run, false);
    LeagueState& state = run.state;
    const double now = Now();
    if (settings_.isHub()) {
      if (state.round.number == 0) {
        RuleOutput output;
        HubStartNextRound(settings_, state, hubSafe, output);
        Log(output.note);
        Apply(run, std::move(output));
      }
    } else {
      auto due = [&](double sent, const std::string& file) {
        return sent < 0 || (!InSpool(file) && now - sent >= kResendSeconds);
      };
      if (state.round.number == 0 && due(state.helloSent, state.helloFile)) {
        const std::uint64_t sequence = Post(run, {settings_.hub, Kind::kHello, {{"name", {settings_.boardName}}}});
        state.helloSent = now;
        state.helloFile = MessageFileName(settings_.address, sequence);
        Log("hello sent");
      }
      if (league::Claim* claim = state.claim ? &*state.claim : nullptr;
          claim && !claim->verdict && claim->round == state.round.number && due(claim->lastSent, claim->sentFile)) {
        const std::uint64_t sequence = Post(run, ClaimMessage(settings_, *claim));
        claim->lastSent = now;
        claim->sentFile = MessageFileName(settings_.address, sequence);
        Log("claim " + std::to_string(claim->id) + " sent again");
      }
    }
  });
}

void League::TakeInAtCallStart() {
  const LeagueState state = ReadState();
  bool fresh = false;
  for (const InboundFile& file : ListMessageFiles(settings_.inbound))
    fresh = fresh || std::find(state.waiting.begin(), state.waiting.end(), file.name) == state.waiting.end();
  if (!fresh) return;
  Locked(kCallBusyWait, [&](Run& run) { TakeIn(run, true); });
}

std::uint64_t League::StartNextRound(const std::vector<std::string>& safe) {
  std::uint64_t number = 0;
  Locked(kCommandBusyWait, [&](Run& run) {
    TakeIn(run, false);
    RuleOutput output;
    HubStartNextRound(settings_, run.state, safe, output);
    Log(output.note);
    Apply(run, std::move(output));
    number = run.state.round.number;
  });
  return number;
}

League::ClaimOutcome League::Claim(std::uint64_t round, const std::string& caller, const std::string& city,
                                   long attempts) {
  ClaimOutcome outcome = ClaimOutcome::kTaken;
  Locked(kCallBusyWait, [&](Run& run) {
    TakeIn(run, true);
    LeagueState& state = run.state;
    const std::string time = BoardTime();
    if (settings_.isHub()) {
      RuleOutput output;
      const Champion champion{CleanLeagueText(caller, kLeagueTextWidth), CleanLeagueText(city, kLeagueTextWidth), "",
                              settings_.address, attempts, time};
      const Verdict verdict =
          HubDecideClaim(settings_, state, settings_.address, round, state.nextSequence++, champion, output);
      Log(output.note);
      Apply(run, std::move(output));
      outcome = verdict == Verdict::kWon ? ClaimOutcome::kWon : ClaimOutcome::kTaken;
      return;
    }
    if (state.round.champion || (state.claim && state.claim->round == state.round.number)) return;
    league::Claim claim{round, state.nextSequence, CleanLeagueText(caller, kLeagueTextWidth),
                        CleanLeagueText(city, kLeagueTextWidth), attempts, time, std::nullopt, Now(), ""};
    const std::uint64_t sequence = Post(run, ClaimMessage(settings_, claim));
    claim.sentFile = MessageFileName(settings_.address, sequence);
    state.claim = claim;
    Log("claim " + std::to_string(claim.id) + " on round " + std::to_string(round) + " sent");
    outcome = ClaimOutcome::kSent;
  });
  return outcome;
}

}  // namespace zarvo::league
