#include "platform/escape_parser.h"

namespace zarvo {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBell = 0x07;

bool InSequence(unsigned char b) { return b >= 0x20 && b <= 0x7E; }
bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool IsString(EscapeKind kind) { return kind == EscapeKind::kOsc || kind == EscapeKind::kDcs; }

EscapeStep Outside(unsigned char byte) {
  EscapeStep taken;
  taken.kind = EscapeStep::Kind::kByte;
  taken.byte = static_cast<char>(byte);
  return taken;
}

}  // namespace

EscapeStep EscapeParser::push(char byte) {
  brokenOff_.clear();
  EscapeStep taken = step(static_cast<unsigned char>(byte));
  taken.brokenOff = brokenOff_;
  return taken;
}

std::string EscapeParser::abandon() {
  std::string held = std::move(held_);
  // The Esc that may have begun a string's end is held too.
  if (state_ == State::kStringEscape && held.size() < kLongestString) held += static_cast<char>(kEsc);
  clear();
  return held;
}

EscapeStep EscapeParser::step(unsigned char byte) {
  switch (state_) {
    case State::kGround:
      if (byte == kEsc) {
        begin(State::kEscape, EscapeKind::kEscape, byte);
        return {};
      }
      return Outside(byte);
    case State::kEscape:
      if (!InSequence(byte)) return breakOff(byte);
      if (byte == '[') {
        begin(State::kControl, EscapeKind::kCsi, byte);
      } else if (byte == 'O') {
        begin(grammar_.ss3Parameters ? State::kControl : State::kShiftOne, EscapeKind::kSs3, byte);
      } else if (grammar_.strings && (byte == ']' || byte == 'P')) {
        begin(State::kString, byte == ']' ? EscapeKind::kOsc : EscapeKind::kDcs, byte);
      } else {
        return finish(byte);
      }
      return {};
    case State::kControl:
      return stepInControl(byte);
    case State::kShiftOne:
      return InSequence(byte) ? finish(byte) : breakOff(byte);
    case State::kString:
      if (byte == kEsc) {
        state_ = State::kStringEscape;
        return {};
      }
      if (byte == kBell && kind_ == EscapeKind::kOsc) return finish(byte);
      if (!InSequence(byte)) return breakOff(byte);
      keep(byte);
      return {};
    case State::kStringEscape:
      if (byte == '\\') {
        keep(kEsc);
        return finish(byte);
      }
      // The Esc was no string terminator: the string is broken off, and the
      // Esc starts the next sequence.
      brokenOff_ += held_;
      clear();
      begin(State::kEscape, EscapeKind::kEscape, kEsc);
      return step(byte);
  }
  return {};
}

EscapeStep EscapeParser::stepInControl(unsigned char byte) {
  if (!InSequence(byte)) return breakOff(byte);
  if (IsFinal(byte)) {
    // Esc [ [ is no whole CSI but the start of a Linux console key.
    if (byte == '[' && kind_ == EscapeKind::kCsi && held_.size() == 2) {
      begin(State::kControl, EscapeKind::kLinuxKey, byte);
      return {};
    }
    return finish(byte);
  }
  if (IsIntermediate(byte)) {
    if (intermediatesAt_ == std::string::npos) intermediatesAt_ = held_.size();
  } else if (intermediatesAt_ != std::string::npos) {
    malformed_ = true;
  }
  keep(byte);
  return {};
}

EscapeStep EscapeParser::breakOff(unsigned char byte) {
  brokenOff_ += held_;
  clear();
  return step(byte);
}

EscapeStep EscapeParser::finish(unsigned char byte) {
  keep(byte);
  done_.swap(held_);
  EscapeStep taken;
  taken.kind = EscapeStep::Kind::kSequence;
  EscapeSequence& sequence = taken.sequence;
  sequence.kind = kind_;
  sequence.bytes = done_;
  sequence.final = IsString(kind_) ? 0 : static_cast<char>(byte);
  sequence.malformed = malformed_;
  std::string_view body = sequence.bytes;
  if (malformed_) {
    // Nothing to read in it.
  } else if (IsString(kind_)) {
    sequence.parameters = body.substr(bodyAt_, body.size() - bodyAt_ - (byte == kBell ? 1 : 2));
  } else if (kind_ != EscapeKind::kEscape) {
    body = body.substr(bodyAt_, body.size() - bodyAt_ - 1);
    std::size_t split = intermediatesAt_ == std::string::npos ? body.size() : intermediatesAt_ - bodyAt_;
    sequence.parameters = body.substr(0, split);
    sequence.intermediates = body.substr(split);
  }
  clear();
  return taken;
}

void EscapeParser::begin(State state, EscapeKind kind, unsigned char introducer) {
  state_ = state;
  kind_ = kind;
  keep(introducer);
  bodyAt_ = held_.size();
}

void EscapeParser::keep(unsigned char byte) {
  std::size_t longest = IsString(kind_) ? kLongestString : kLongestSequence;
  if (held_.size() < longest) {
    held_ += static_cast<char>(byte);
  } else {
    malformed_ = true;
  }
}

void EscapeParser::clear() {
  state_ = State::kGround;
  kind_ = EscapeKind::kEscape;
  held_.clear();
  intermediatesAt_ = std::string::npos;
  malformed_ = false;
}

}  // namespace zarvo
