#pragma once
// The caller's bytes on their way to the line input: the terminal's escape
// sequences taken out whole (cursor keys, function keys, answers to the
// door's questions); then each UTF-8 character becomes one code page 437 key
// (platform/utf8_key_reader.h).
#include <string>

#include "platform/escape_parser.h"
#include "platform/utf8_key_reader.h"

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

}  // namespace zarvo
