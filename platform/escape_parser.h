#pragma once
// The grammar of escape sequences (ECMA-48's byte classes), as a push parser
// below the local key decoder and the caller's filter. It knows the shapes
// only; what a sequence means, and what becomes of an Esc that starts none,
// is each user's.
//
//   Esc [ P..P I..I F    CSI: parameter bytes 0x30-0x3F, intermediate bytes
//                        0x20-0x2F, a final byte 0x40-0x7E
//   Esc [ [ ... F        the Linux console's F1-F5 (F is A to E), taking
//                        what a CSI takes
//   Esc O x              SS3 and one byte (or, where the grammar says so,
//                        with parameters first: "Esc O 5 D")
//   Esc ] ... BEL or ST  an OSC string; Esc P ... ST a DCS string (ST is
//                        Esc \); bytes 0x20-0x7E between
//   Esc x                an Esc and any other byte 0x20-0x7E
//
// A control byte (0x00-0x1F, 0x7F) or a high byte inside a sequence breaks
// it off: it was no sequence after all, and the byte counts as itself (an
// Esc starts the next sequence). Only the first bytes of a long sequence or
// string are kept; it is still taken to its end.
#include <cstddef>
#include <string>
#include <string_view>

namespace zarvo {

enum class EscapeKind { kEscape, kCsi, kLinuxKey, kSs3, kOsc, kDcs };

// Which shapes a user takes.
struct EscapeGrammar {
  // Esc ] and Esc P open strings; without them they are an Esc and a byte.
  bool strings = true;
  // Esc O takes parameter and intermediate bytes before its final byte.
  bool ss3Parameters = false;
};

struct EscapeSequence {
  EscapeKind kind = EscapeKind::kEscape;
  // From the Esc to the final byte or the string's end, as far as kept.
  std::string_view bytes;
  // CSI and SS3: the parameter and intermediate bytes; OSC and DCS: the
  // string between the introducer and its end. Empty when malformed.
  std::string_view parameters, intermediates;
  // The last byte of an escape, CSI, SS3 or Linux key; 0 for strings.
  char final = 0;
  // Longer than is kept, or a parameter byte after an intermediate one.
  bool malformed = false;
};

// What one byte does. Views stay valid until the next push.
struct EscapeStep {
  enum class Kind { kHeld, kByte, kSequence };
  // The bytes of what this byte broke off, or empty.
  std::string_view brokenOff;
  // The byte went into a sequence (still unfinished), stands outside any
  // (`byte`), or finished one (`sequence`).
  Kind kind = Kind::kHeld;
  char byte = 0;
  EscapeSequence sequence;
};

class EscapeParser {
 public:
  static constexpr std::size_t kLongestSequence = 32;
  static constexpr std::size_t kLongestString = 256;

  explicit EscapeParser(EscapeGrammar grammar = {}) : grammar_(grammar) {}

  EscapeStep push(char byte);
  // A sequence is unfinished.
  bool holding() const { return state_ != State::kGround; }
  // Gives up the unfinished sequence: its bytes as far as kept.
  std::string abandon();

 private:
  enum class State { kGround, kEscape, kControl, kShiftOne, kString, kStringEscape };

  EscapeStep step(unsigned char byte);
  EscapeStep stepInControl(unsigned char byte);
  EscapeStep breakOff(unsigned char byte);
  EscapeStep finish(unsigned char byte);
  void begin(State state, EscapeKind kind, unsigned char introducer);
  void keep(unsigned char byte);
  void clear();

  EscapeGrammar grammar_;
  State state_ = State::kGround;
  EscapeKind kind_ = EscapeKind::kEscape;
  std::string held_;
  std::size_t bodyAt_ = 0;  // where the parameters or the string begin in held_
  std::size_t intermediatesAt_ = std::string::npos;  // where they began in held_
  bool malformed_ = false;
  std::string brokenOff_, done_;  // what the last step gave
};

}  // namespace zarvo
