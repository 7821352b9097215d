#pragma once
// The caller's bytes on their way to the line input: two small push parsers.
// The first takes the terminal's escape sequences out whole (cursor keys,
// function keys, answers to the door's questions); the second, for a caller
// on a UTF-8 terminal, turns each UTF-8 character into one code page 437 key.
#include <optional>
#include <string>

namespace zarvo {

// What one byte from the caller completes: nothing yet, a byte that is no
// part of a sequence, or a whole escape sequence.
struct CallerInput {
  enum class Kind { kNothing, kByte, kSequence };
  Kind kind = Kind::kNothing;
  std::string bytes;
  bool operator==(const CallerInput&) const = default;
};

// Esc [ with its parameter and intermediate bytes up to the final byte
// (0x40 to 0x7E), and Esc O with the one byte after it, are sequences. A
// lone Esc followed by anything else is dropped and the byte after it stands
// on its own. A control byte or a high byte inside a sequence breaks it off
// (so Enter is never swallowed) and then counts as itself.
class EscapeSequenceFilter {
 public:
  CallerInput push(char byte);

 private:
  enum class State { kGround, kEscape, kControlSequence, kSingleShift };
  CallerInput finish();
  State state_ = State::kGround;
  std::string held_;  // the sequence so far, kept to a bounded length
};

// A UTF-8 character becomes its code page 437 code, or nothing when code page
// 437 lacks it; ASCII passes as itself. A byte that cannot begin a character,
// and a character broken off by a byte that cannot continue it, are dropped
// (the byte that broke it counts).
class Utf8KeyReader {
 public:
  std::optional<char> push(char byte);

 private:
  std::string held_;  // an unfinished character
};

}  // namespace zarvo
