#include "door/caller_input.h"

#include "platform/cp437.h"

namespace zarvo {

namespace {

constexpr char kEsc = 27;
// Longer answers than any terminal gives are still swallowed to their end.
constexpr std::size_t kLongestSequence = 32;

bool InSequenceRange(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }
bool IsFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

CallerInput EscapeSequenceFilter::push(char byte) {
  auto code = static_cast<unsigned char>(byte);
  switch (state_) {
    case State::kGround:
      break;
    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        held_ += byte;
        state_ = byte == '[' ? State::kControlSequence : State::kSingleShift;
        return {};
      }
      // The lone Esc is dropped; this byte starts afresh.
      held_.clear();
      state_ = State::kGround;
      break;
    case State::kControlSequence:
    case State::kSingleShift:
      if (!InSequenceRange(code)) {
        held_.clear();
        state_ = State::kGround;
        break;
      }
      if (held_.size() < kLongestSequence) held_ += byte;
      if (state_ == State::kSingleShift || IsFinalByte(code)) return finish();
      return {};
  }
  if (byte == kEsc) {
    held_.assign(1, kEsc);
    state_ = State::kEscape;
    return {};
  }
  return {CallerInput::Kind::kByte, std::string(1, byte)};
}

CallerInput EscapeSequenceFilter::finish() {
  state_ = State::kGround;
  CallerInput sequence{CallerInput::Kind::kSequence, std::move(held_)};
  held_.clear();
  return sequence;
}

std::optional<char> Utf8KeyReader::push(char byte) {
  auto code = static_cast<unsigned char>(byte);
  if (!held_.empty()) {
    if (IsContinuation(code)) {
      held_ += byte;
      if (held_.size() < Utf8Length(static_cast<unsigned char>(held_[0]))) return std::nullopt;
      int key = Cp437FromUnicode(DecodeUtf8(held_));
      held_.clear();
      if (key < 0) return std::nullopt;
      return static_cast<char>(key);
    }
    held_.clear();
  }
  if (code < 0x80) return byte;
  if (Utf8Length(code) > 0) held_.assign(1, byte);
  return std::nullopt;
}

}  // namespace zarvo
