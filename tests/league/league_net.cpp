/*
 * Builds a league out of real directories under one temporary root and plays the mailer between
 * them. Each node points at the net's single clock, so moving that clock moves time for the hub
 * and the boards together. Mail moves only through carry, which reads the flow file the sender's
 * league wrote and puts the listed files into the addressee's inbound; a later RunLeagueCommand
 * there takes them in. pollAll, startLeague and answer are fixed orders of these two steps, and a
 * test that needs another order calls carry and RunLeagueCommand itself.
 */
#include "tests/league/league_net.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "league/address.h"
#include "league/mail_files.h"
#include "platform/unix/real_files.h"

namespace zarvo::league {

namespace {

namespace fs = std::filesystem;

// A file that does not exist gives an empty string, so a log or bulletin not yet written reads as
// "". Binary mode keeps the CR LF line ends.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// 32 key bytes as 64 hex digits. Board 1 starts 25 30 3b (37, 48, 59). As 37 is odd, boards less
// than 256 apart never share a first byte, so 200 boards get 200 different keys.
std::string KeyOf(int board) {
  std::string key;
  for (int i = 0; i < 32; ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", (board * 37 + i * 11) & 0xff);
    key += hex;
  }
  return key;
}

}  // namespace

std::string ChampionOf(const LeagueState& state) {
  return state.round.champion ? state.round.champion->caller + "@" + state.round.champion->board.text() : "none";
}

// The contents stand at index 3, which is where the tests look for them (`round.safe[3]`).
std::vector<std::string> TestSafe(const std::string& contents) {
  return {"12", "34", "56", contents, "Y", "N", "3"};
}

Node::Node(const std::string& root, const Address& address, const Address& hub, const std::string& name,
           const std::string& key, const ClockReading* clock)
    : doorDir_(root + "/" + address.fileNamePart() + "/door"),
      inbound_(root + "/" + address.fileNamePart() + "/inbound"),
      outbound_(root + "/" + address.fileNamePart() + "/outbound"),
      address_(address),
      clock_(clock) {
  // The directories must exist before LEAGUE.CFG is written, and LEAGUE.CFG before open() starts
  // the league from it.
  fs::create_directories(doorDir_);
  fs::create_directories(inbound_);
  fs::create_directories(outbound_);
  LeagueSettings settings;
  settings.address = address;
  settings.hub = hub;
  settings.boardName = name;
  settings.outbound = outbound_;
  settings.inbound = inbound_;
  settings.key = key;
  settings.asciiBulletin = doorDir_ + "/league.asc";
  settings.ansiBulletin = doorDir_ + "/league.ans";
  std::ofstream(doorDir_ + "/LEAGUE.CFG", std::ios::binary) << FormatLeagueSettings(settings);
  open();
}

void Node::open() {
  files_ = std::make_unique<DosFiles>(SystemFileSystem(), doorDir_);
  // The lambda holds the pointer and reads through it at each call, so the league sees a later
  // advance().
  const ClockReading* clock = clock_;
  auto league = League::Open(*files_, [clock] { return *clock; });
  league_ = std::make_unique<League>(std::move(*league));
}

// open() replaces the League object, so a reference taken from league() before this call must not
// be used after it.
void Node::rewriteSettings(const std::function<void(LeagueSettings&)>& change) {
  LeagueSettings settings = league_->settings();
  change(settings);
  std::ofstream(doorDir_ + "/LEAGUE.CFG", std::ios::binary | std::ios::trunc) << FormatLeagueSettings(settings);
  open();
}

std::string Node::log() const { return Slurp(doorDir_ + "/LEAGUE/league.log"); }
std::string Node::bulletin() const { return Slurp(doorDir_ + "/league.asc"); }

std::vector<std::string> Node::filesIn(const std::string& directory) const {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code a missing directory gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(doorDir_ + "/" + directory, error))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified. The sort is by text, so sequence 10 would come before 2.
  std::sort(names.begin(), names.end());
  return names;
}

LeagueNet::LeagueNet(int boards) {
  clock.year = 2027;
  clock.month = 1;
  clock.day = 1;
  clock.secondsOfDay = 3600;
  const Address hub{700, 1, 1, 0};
  std::vector<Member> members;
  for (int n = 1; n <= boards; ++n) members.push_back({Address{700, 1, n + 1, 0}, KeyOf(n), "Board " + std::to_string(n)});
  nodes_.push_back(std::make_unique<Node>(root_.path(), hub, hub, "The Hub", "", &clock));
  // The hub can list its members only by a rewrite, as the constructor takes none. Each board
  // below gets the same key that the hub holds for it.
  nodes_[0]->rewriteSettings([&](LeagueSettings& settings) { settings.members = members; });
  for (const Member& member : members)
    nodes_.push_back(std::make_unique<Node>(root_.path(), member.address, hub, member.name, member.key, &clock));
}

int LeagueNet::carry(Node& from, Node& to) {
  const FlowPlace place = FlowPlaceOf(from.outbound(), 700, to.address(), "flo");
  std::ifstream flow(place.flowFile);
  std::string line;
  int carried = 0;
  while (std::getline(flow, line)) {
    // In a flow file "^" marks a file to be deleted once sent; lines with another mark are passed
    // over.
    if (line.empty() || line[0] != '^') continue;
    const std::string path = line.substr(1);
    if (!fs::exists(path)) continue;
    const std::string name = fs::path(path).filename().string();
    // The leading dot and ".part" keep a run from taking the copy for a message; the rename then
    // shows it whole at once.
    const std::string temp = to.inbound() + "/." + name + ".part";
    fs::copy_file(path, temp, fs::copy_options::overwrite_existing);
    fs::rename(temp, to.inbound() + "/" + name);
    fs::remove(path);
    ++carried;
  }
  fs::remove(place.flowFile);
  return carried;
}

// No league runs in between, so what the hub sends here was queued before this poll, not in reply
// to it.
void LeagueNet::pollAll() {
  for (int n = 1; n <= boards(); ++n) carry(board(n), hub());
  for (int n = 1; n <= boards(); ++n) carry(hub(), board(n));
}

void LeagueNet::startLeague() {
  hub().league().RunLeagueCommand(TestSafe());
  pollAll();
  for (int n = 1; n <= boards(); ++n) board(n).league().RunLeagueCommand({});
}

// One full round trip: claims reach the hub, then startLeague runs the hub, carries its answers
// back and runs the boards.
void LeagueNet::answer() {
  pollAll();
  startLeague();
}

// The search moves on by one character, so overlapping matches count: "aa" stands twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void LeagueNet::advance(double seconds) {
  clock.secondsOfDay += seconds;
  // The loop takes one day off per pass, so a jump over several days also ends with secondsOfDay
  // below a full day.
  while (clock.secondsOfDay >= kSecondsPerDay) {
    clock.secondsOfDay -= kSecondsPerDay;
    clock = ReadingFromDayNumber(DayNumber(clock) + 1, clock.secondsOfDay);
  }
}

}  // namespace zarvo::league
