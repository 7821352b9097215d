#include "platform/utf8_key_reader.h"

#include <string_view>

#include "platform/cp437.h"

namespace zarvo {

namespace {

// Whether `byte` may follow `held`, the start of a character: a continuation
// byte, the second one in the ranges that leave out overlong forms,
// surrogates and what lies beyond U+10FFFF.
bool Continues(std::string_view held, unsigned char byte) {
  if ((byte & 0xC0) != 0x80) return false;
  if (held.size() > 1) return true;
  switch (static_cast<unsigned char>(held[0])) {
    case 0xE0: return byte >= 0xA0;
    case 0xED: return byte <= 0x9F;
    case 0xF0: return byte >= 0x90;
    case 0xF4: return byte <= 0x8F;
    default: return true;
  }
}

}  // namespace

std::string Utf8KeyReader::push(char byte) {
  auto code = static_cast<unsigned char>(byte);
  std::string keys;
  if (!held_.empty()) {
    if (Continues(held_, code)) {
      held_ += byte;
      if (held_.size() < Utf8Length(static_cast<unsigned char>(held_[0]))) return keys;
      int key = Cp437FromUnicode(DecodeUtf8(held_));
      held_.clear();
      if (key >= 0) keys += static_cast<char>(key);
      return keys;
    }
    keys = breakOff();
  }
  if (Utf8Length(code) > 0) {
    held_.assign(1, byte);
  } else if (code < 0x80 || others_ == Others::kKept) {
    keys += byte;
  }
  return keys;
}

std::string Utf8KeyReader::quietFor(double seconds) {
  if (seconds < kCharacterWaitSeconds) return {};
  return breakOff();
}

bool Utf8KeyReader::continues(char byte) const {
  return !held_.empty() && Continues(held_, static_cast<unsigned char>(byte));
}

std::string Utf8KeyReader::breakOff() {
  std::string keys = others_ == Others::kKept ? held_ : std::string();
  held_.clear();
  return keys;
}

}  // namespace zarvo
