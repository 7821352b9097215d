#include "platform/telnet.h"

namespace zarvo {

namespace {
constexpr unsigned char kIac = 255, kDont = 254, kWill = 251, kSb = 250, kSe = 240;
}  // namespace

std::optional<char> TelnetInput::push(char byte) {
  unsigned char code = static_cast<unsigned char>(byte);
  switch (state_) {
    case State::kAfterCr:
      state_ = State::kData;
      if (code == '\0' || code == '\n') return std::nullopt;
      [[fallthrough]];
    case State::kData:
      if (code == kIac) {
        state_ = State::kCommand;
        return std::nullopt;
      }
      if (code == '\r') state_ = State::kAfterCr;
      return byte;
    case State::kCommand:
      state_ = State::kData;
      if (code == kIac) return byte;
      if (code >= kWill && code <= kDont) state_ = State::kOption;
      if (code == kSb) state_ = State::kSubnegotiation;
      return std::nullopt;  // NOP, GA, AYT and the rest: dropped
    case State::kOption:
      state_ = State::kData;
      return std::nullopt;
    case State::kSubnegotiation:
      if (code == kIac) state_ = State::kSubnegotiationIac;
      return std::nullopt;
    case State::kSubnegotiationIac:
      if (code == kSe) {
        state_ = State::kData;
      } else if (code == kIac) {
        state_ = State::kSubnegotiation;  // a 0xFF inside the subnegotiation
      } else {
        // A command that breaks off an unfinished subnegotiation ends it.
        state_ = State::kCommand;
        return push(byte);
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::string TelnetEscaped(std::string_view bytes) {
  std::string escaped;
  escaped.reserve(bytes.size());
  for (char byte : bytes) {
    escaped += byte;
    if (static_cast<unsigned char>(byte) == kIac) escaped += byte;
  }
  return escaped;
}

}  // namespace zarvo
