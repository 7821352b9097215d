// The league's files as any bytes: a LEAGUE.CFG, a message from the inbound
// and the league state, each read as it is or refused, never harmed by.
#include <cstddef>
#include <cstdint>
#include <string>

#include "league/league_file.h"
#include "league/league_state.h"
#include "league/message.h"
#include "league/rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string problem;
  if (auto settings = zarvo::league::ParseLeagueSettings(bytes, problem)) {
    std::string again;
    if (!zarvo::league::ParseLeagueSettings(zarvo::league::FormatLeagueSettings(*settings), again)) __builtin_trap();
  }
  const zarvo::league::Reading reading = zarvo::league::ReadMessage(bytes);
  if (reading.status == zarvo::league::Reading::Status::kWhole) {
    zarvo::league::Authentic(bytes, std::string(32, 'k'));
    zarvo::league::LeagueState state;
    zarvo::league::RuleOutput out;
    zarvo::league::BoardTakeIn(state, reading.message, out);
  }
  if (auto state = zarvo::league::ParseState(bytes)) {
    std::string text;
    for (const std::string& line : zarvo::league::FormatState(*state)) text += line + "\r\n";
    if (!zarvo::league::ParseState(text)) __builtin_trap();
  }
  return 0;
}
