#pragma once
// The caller's bytes on their way to the line input: two small push parsers.
// The first takes the terminal's escape sequences out whole (cursor keys,
// function keys, answers to the door's questions); the second turns each
// UTF-8 character into one code page 437 key.
#include <string>

#include "platform/escape_parser.h"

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
// (0x40 to 0x7E), Esc O with the one byte after it, and the Linux console's
// Esc [ [ with one letter are sequences. A lone Esc followed by anything else
// is dropped and the byte after it stands on its own: Esc ] and Esc P open no
// string, so a stray Esc never swallows what is typed after it. A control
// byte or a high byte inside a sequence breaks it off (so Enter is never
// swallowed) and then counts as itself.
class EscapeSequenceFilter {
 public:
  CallerInput push(char byte);

 private:
  EscapeParser escapes_{EscapeGrammar{.strings = false, .ss3Parameters = false}};
};

// A UTF-8 character becomes one key: its code page 437 code, or nothing when
// code page 437 lacks it; ASCII passes as itself. The other bytes (those that
// cannot begin a character, a character broken off by a byte that cannot
// continue it, an overlong form) are a UTF-8 terminal's noise and dropped;
// a BBS terminal types code page 437, so there each of them is the key of
// its code, in the order typed. An unfinished character waits for its next
// byte, or for quiet.
class Utf8KeyReader {
 public:
  enum class Others { kDropped, kKept };
  // A character's bytes come together; a modem of 300 bits per second
  // still sends one every 33 ms.
  static constexpr double kCharacterWaitSeconds = 0.2;

  explicit Utf8KeyReader(Others others = Others::kDropped) : others_(others) {}
  // The keys the byte completes, often none.
  std::string push(char byte);
  // No byte has come for `seconds`: an unfinished character that has waited
  // long enough is broken off, and gives the keys of its bytes if kept.
  std::string quietFor(double seconds);
  bool holding() const { return !held_.empty(); }

 private:
  std::string breakOff();
  Others others_;
  std::string held_;  // an unfinished character
};

}  // namespace zarvo
