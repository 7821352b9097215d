#include "door/caller_input.h"

namespace zarvo {

CallerInput EscapeSequenceFilter::push(char byte) {
  // What the byte breaks off is dropped, a lone Esc with it.
  EscapeStep step = escapes_.push(byte);
  switch (step.kind) {
    case EscapeStep::Kind::kHeld:
      return {};
    case EscapeStep::Kind::kByte:
      return {CallerInput::Kind::kByte, std::string(1, byte)};
    case EscapeStep::Kind::kSequence:
      break;
  }
  // A lone Esc is dropped; the byte after it stands on its own.
  if (step.sequence.kind == EscapeKind::kEscape)
    return {CallerInput::Kind::kByte, std::string(1, step.sequence.final)};
  return {CallerInput::Kind::kSequence, std::string(step.sequence.bytes)};
}

}  // namespace zarvo
