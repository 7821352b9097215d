#include "tests/game/game_call.h"

#include <iconv.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "game/enter_game.h"
#include "game/league_command.h"
#include "game/reset_game.h"
#include "platform/unix/real_files.h"
#include "platform/unix/real_random.h"

namespace zarvo {

namespace {

std::vector<std::string> DoorSys(const Caller& caller) {
  std::vector<std::string> lines(52, "");
  lines[0] = caller.port;
  lines[1] = "2400";
  lines[9] = caller.name;
  lines[10] = caller.city;
  lines[18] = caller.minutes;
  lines[19] = caller.graphics;
  return lines;
}

}  // namespace

std::string Convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no converter");
  std::string in = text, out(text.size() * 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error(std::string("text not convertible to ") + to);
  out.resize(out.size() - outLeft);
  return out;
}

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

Installation::Installation() {
  dir.writeLines("DOOR.CFG", {"1", "", "Test Board BBS", "Sam", "Sysop", "NO", "15", "1", "",
                              "BULLETIN.TXT", "BULLETIN.ANS", "5"});
  dir.writeLines("LOCKOUT.LST", {});
  setSettings({"12", "34", "56", "Gold Bars", "Y", "N", "3"});
  dir.writeLines("ZARVO.SYS", {"CLOSED"});
  dir.writeLines("LASTPLAY.DAT", {"EARLIER CALLER"});
}

Call::Call(const Installation& installation, Caller caller, ClockReading start)
    : console(start),
      random(&SystemRandomSource()),
      installation_(installation),
      files_(SystemFileSystem(), installation.dir.path()) {
  console.attach(&link);
  installation_.dir.writeLines("DOOR.SYS", DoorSys(caller));
}

Call::~Call() = default;

int Call::play(const std::string& typed, const std::string& commandTail) {
  link.feed(typed);
  Door door(console, opener_, files_, [this](Door& d) { EnterGame(d, *random); }, ResetGame);
  door.terminalSetting = terminal;
  door.runLeague = RunLeagueCommand;
  return door.Run(commandTail);
}

std::vector<std::string> Call::screens() const {
  std::vector<std::string> pieces;
  for (std::size_t at = link.sent.find('\x0c'); at != std::string::npos;) {
    std::size_t next = link.sent.find('\x0c', at + 1);
    pieces.push_back(link.sent.substr(at, next == std::string::npos ? next : next - at));
    at = next;
  }
  return pieces;
}

Caller CallerWith(Graphics graphics) {
  Caller caller;
  caller.graphics = graphics == Graphics::kAnsi ? "GR" : "NG";
  return caller;
}

std::string GraphicsName(const ::testing::TestParamInfo<Graphics>& info) {
  return info.param == Graphics::kAnsi ? "Ansi" : "Plain";
}

std::string Golden(const std::string& name, Graphics graphics) {
  std::ifstream in(std::string(ZARVO_SOURCE_DIR) + "/tests/game/golden/" + name + ".txt",
                   std::ios::binary);
  if (!in) throw std::runtime_error("no golden screen " + name);
  std::stringstream all;
  all << in.rdbuf();
  static const std::map<std::string, std::string> kColours = {
      {"{W}", "\x1b[1;37;40m"},  {"{Y}", "\x1b[1;33;40m"},  {"{C}", "\x1b[1;36;40m"},
      {"{B}", "\x1b[1;34;40m"},  {"{R}", "\x1b[1;31;40m"},  {"{WB}", "\x1b[1;37;44m"},
      {"{WR}", "\x1b[1;37;41m"},
  };
  std::string text = ReplaceAll(all.str(), "\n", "\r\n");
  text = ReplaceAll(text, "{FF}", "\x0c");
  for (const auto& [tag, sequence] : kColours)
    text = ReplaceAll(text, tag, graphics == Graphics::kAnsi ? sequence : "");
  return Convert(text, "UTF-8", "CP437");
}

::testing::AssertionResult SameScreen(const std::string& received, const std::string& golden) {
  if (received == golden) return ::testing::AssertionSuccess();
  auto lines = [](const std::string& bytes) {
    std::vector<std::string> out;
    std::string shown = ReplaceAll(Convert(bytes, "CP437", "UTF-8"), "\x1b", "^[");
    std::istringstream in(shown);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  auto got = lines(received), want = lines(golden);
  std::size_t n = 0;
  while (n < got.size() && n < want.size() && got[n] == want[n]) ++n;
  return ::testing::AssertionFailure()
         << "screens differ at line " << n + 1 << "\n  received: "
         << (n < got.size() ? got[n] + "|" : "<end>") << "\n  golden:   "
         << (n < want.size() ? want[n] + "|" : "<end>");
}

}  // namespace zarvo
