#pragma once
// A league of real directories on one fake clock: a hub and boards, each a
// door directory with LEAGUE.CFG, an inbound and an outbound, and a mailer
// that carries what the flow files list as binkd does (the file copied to a
// temporary name in the addressee's inbound and renamed, the source removed,
// the flow file emptied).
#include <memory>
#include <string>
#include <vector>

#include "league/league.h"
#include "platform/dos_files.h"
#include "tests/support/temp_dir.h"

namespace zarvo::league {

// The seven lines of a safe: 12 34 56, "Gold Bars", stethoscope, no scrambler, 3 attempts.
std::vector<std::string> TestSafe(const std::string& contents = "Gold Bars");

// "CALLER@700:1/2" of the round's champion, or "none".
std::string ChampionOf(const LeagueState& state);

class Node {
 public:
  Node(const std::string& root, const Address& address, const Address& hub, const std::string& name,
       const std::string& key, const ClockReading* clock);
  League& league() { return *league_; }
  LeagueState state() const { return league_->ReadState(); }
  const std::string& doorDir() const { return doorDir_; }
  const std::string& inbound() const { return inbound_; }
  const std::string& outbound() const { return outbound_; }
  const Address& address() const { return address_; }
  // The league log as written so far.
  std::string log() const;
  std::string bulletin() const;
  // The files of a directory below the door's ("LEAGUE/refused", ...).
  std::vector<std::string> filesIn(const std::string& directory) const;
  // Writes LEAGUE.CFG again with the settings changed by `change` and opens it afresh.
  void rewriteSettings(const std::function<void(LeagueSettings&)>& change);

 private:
  void open();
  std::string doorDir_, inbound_, outbound_;
  Address address_;
  const ClockReading* clock_;
  std::unique_ptr<DosFiles> files_;
  std::unique_ptr<League> league_;
};

// How many times `what` stands in `text`.
int Count(const std::string& text, const std::string& what);

class LeagueNet {
 public:
  // A hub (700:1/1) and `boards` members 700:1/2, 700:1/3, ...
  explicit LeagueNet(int boards);
  Node& hub() { return *nodes_[0]; }
  Node& board(int n) { return *nodes_[static_cast<std::size_t>(n)]; }  // 1-based
  int boards() const { return static_cast<int>(nodes_.size()) - 1; }
  // What `from` has queued for `to` reaches `to`'s inbound; how many files.
  int carry(Node& from, Node& to);
  // Every board's mail to the hub, then the hub's to every board.
  void pollAll();
  // The hub's first round, sent out and taken in by every board.
  void startLeague();
  // Every board's mail reaches the hub, which answers; each board takes the
  // answer in.
  void answer();
  void advance(double seconds);
  ClockReading clock;

 private:
  TempDir root_;
  std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace zarvo::league
