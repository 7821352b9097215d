#pragma once
// Telnet as the door speaks it on a socket the BBS hands over: the BBS has
// negotiated the session, so the door answers nothing. Out, a 0xFF data byte
// is sent twice; in, IAC IAC is one 0xFF, every other command is taken out,
// and CR NUL or CR LF is one Enter.
#include <optional>
#include <string>
#include <string_view>

namespace zarvo {

// The caller's bytes as they arrive, one at a time: a push parser with one
// state per byte, so a command split across reads is still taken out whole.
class TelnetInput {
 public:
  // The data byte this byte completes, or nothing while it belongs to a
  // command (or is the NUL or LF of a line end).
  std::optional<char> push(char byte);

 private:
  enum class State { kData, kAfterCr, kCommand, kOption, kSubnegotiation, kSubnegotiationIac };
  State state_ = State::kData;
};

// The door's bytes with every 0xFF doubled.
std::string TelnetEscaped(std::string_view bytes);

}  // namespace zarvo
