// Any bytes through the escape-sequence grammar, in each of its choices:
// every sequence has the shape of its kind, and unless a piece was too long
// to keep whole, what the parser gives back (bytes, what was broken off, whole
// sequences and what is held at the end) is the input, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/escape_parser.h"

namespace {

bool All(std::string_view text, unsigned char low, unsigned char high) {
  for (unsigned char byte : text)
    if (byte < low || byte > high) return false;
  return true;
}

void Check(std::string_view bytes, zarvo::EscapeGrammar grammar) {
  zarvo::EscapeParser parser(grammar);
  std::string given;
  bool cut = false;
  for (char byte : bytes) {
    zarvo::EscapeStep step = parser.push(byte);
    // A piece as long as a sequence is kept may have lost its tail.
    cut = cut || step.brokenOff.size() >= zarvo::EscapeParser::kLongestSequence;
    given += step.brokenOff;
    if (step.kind == zarvo::EscapeStep::Kind::kByte) given += step.byte;
    if (step.kind != zarvo::EscapeStep::Kind::kSequence) continue;
    const zarvo::EscapeSequence& sequence = step.sequence;
    if (sequence.bytes.size() > zarvo::EscapeParser::kLongestString || sequence.bytes.empty() ||
        sequence.bytes[0] != '\x1b')
      std::abort();
    bool control = sequence.kind != zarvo::EscapeKind::kOsc && sequence.kind != zarvo::EscapeKind::kDcs &&
                   sequence.kind != zarvo::EscapeKind::kEscape;
    if (control && (!All(sequence.parameters, 0x30, 0x3F) || !All(sequence.intermediates, 0x20, 0x2F)))
      std::abort();
    cut = cut || sequence.malformed;
    given += sequence.bytes;
  }
  std::string held = parser.abandon();
  cut = cut || held.size() >= zarvo::EscapeParser::kLongestSequence;
  given += held;
  if (parser.holding() || (!cut && given != bytes)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool strings : {true, false})
    for (bool ss3Parameters : {true, false}) Check(bytes, {.strings = strings, .ss3Parameters = ss3Parameters});
  return 0;
}
