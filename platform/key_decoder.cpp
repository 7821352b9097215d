#include "platform/key_decoder.h"

#include <vector>

#include "platform/cp437.h"

namespace zarvo {

namespace {

constexpr unsigned char kEsc = 27;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDel = 127;


// The numbers of "1;5" (missing ones as 0).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char ch : text) {
    if (ch == ';') {
      numbers.push_back(0);
    } else if (ch >= '0' && ch <= '9' && numbers.back() < 10000) {
      numbers.back() = numbers.back() * 10 + (ch - '0');
    }
  }
  return numbers;
}

// Keys named by a final letter: the cursor keys, Home and End, F1-F4. An
// xterm modifier (2 Shift, 3 Alt, 5 Ctrl, ...) with Ctrl in it turns Left
// and Right into Ctrl+Left and Ctrl+Right; other modifiers are ignored.
PcKey LetterKey(char final, int modifier) {
  bool ctrl = modifier > 1 && ((modifier - 1) & 4);
  switch (final) {
    case 'A': return SpecialKey(scan::kUp);
    case 'B': return SpecialKey(scan::kDown);
    case 'C': return SpecialKey(ctrl ? scan::kCtrlRight : scan::kRight);
    case 'D': return SpecialKey(ctrl ? scan::kCtrlLeft : scan::kLeft);
    case 'H': return SpecialKey(scan::kHome);
    case 'F': return SpecialKey(scan::kEnd);
    case 'P': return SpecialKey(scan::kF1);
    case 'Q': return SpecialKey(scan::kF2);
    case 'R': return SpecialKey(scan::kF3);
    case 'S': return SpecialKey(scan::kF4);
    case 'c': return SpecialKey(scan::kCtrlRight);  // rxvt
    case 'd': return SpecialKey(scan::kCtrlLeft);   // rxvt
    default: return {};
  }
}

// Keys of the "CSI n ~" form (VT220, xterm, tmux, the Linux console).
PcKey TildeKey(int code) {
  switch (code) {
    case 1: case 7: return SpecialKey(scan::kHome);
    case 2: return SpecialKey(scan::kIns);
    case 3: return SpecialKey(scan::kDel);
    case 4: case 8: return SpecialKey(scan::kEnd);
    case 5: return SpecialKey(scan::kPageUp);
    case 6: return SpecialKey(scan::kPageDown);
    case 11: case 12: case 13: case 14: case 15:
      return SpecialKey(scan::kF1 + code - 11);
    case 17: case 18: case 19: case 20: case 21:
      return SpecialKey(scan::kF6 + code - 17);
    default: return {};
  }
}

// The key of a whole sequence: "Esc [ A", "Esc [ 1 ; 5 D", "Esc [ 2 1 ~",
// "Esc O P", "Esc [ [ A".
PcKey SequenceKey(const EscapeSequence& sequence) {
  const char final = sequence.final;
  if (sequence.kind == EscapeKind::kLinuxKey) {
    // The Linux console's F1-F5: "Esc [ [ A" to "Esc [ [ E".
    bool bare = sequence.parameters.empty() && sequence.intermediates.empty();
    if (bare && final >= 'A' && final <= 'E') return SpecialKey(scan::kF1 + final - 'A');
    return {};
  }
  if (sequence.kind != EscapeKind::kCsi && sequence.kind != EscapeKind::kSs3) return {};
  if (!sequence.intermediates.empty() ||
      sequence.parameters.find_first_not_of("0123456789;") != std::string_view::npos)
    return {};
  std::vector<int> numbers = Parameters(sequence.parameters);
  if (sequence.kind == EscapeKind::kCsi && final == '~') return TildeKey(numbers[0]);
  // "1;5D" carries the modifier second; old xterms sent "5D" alone.
  int modifier = numbers.size() >= 2 ? numbers[1] : numbers[0];
  return LetterKey(final, modifier);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char byte : bytes) push(static_cast<unsigned char>(byte));
}

void KeyDecoder::quietFor(double seconds) {
  if (!holding() || seconds < kEscapeWaitSeconds) return;
  // An unfinished UTF-8 character is dropped.
  characters_.breakOff();
  if (!escapes_.holding()) return;
  // A lone Esc is the key. What followed it too slowly to be a sequence is
  // typing of its own.
  std::string held = escapes_.abandon();
  emit(PcKey(1, static_cast<char>(kEsc)));
  for (std::size_t i = 1; i < held.size(); ++i) pushPlain(static_cast<unsigned char>(held[i]));
}

PcKey KeyDecoder::takeKey() {
  if (keys_.empty()) return {};
  PcKey key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  escapes_.abandon();
  characters_.breakOff();
  keys_.clear();
}

void KeyDecoder::push(unsigned char byte) {
  if (characters_.holding()) {
    if (characters_.continues(static_cast<char>(byte))) {
      for (char key : characters_.push(static_cast<char>(byte))) emit(PcKey(1, key));
      return;
    }
    // A broken character is dropped; the byte that broke it counts.
    characters_.breakOff();
  }
  EscapeStep step = escapes_.push(static_cast<char>(byte));
  // Esc then a byte that starts no sequence: both are keys. A sequence
  // broken off otherwise is dropped.
  if (step.brokenOff == "\x1b") emit(PcKey(1, static_cast<char>(kEsc)));
  if (step.kind == EscapeStep::Kind::kByte) pushPlain(byte);
  if (step.kind == EscapeStep::Kind::kSequence) takeSequence(step.sequence);
}

void KeyDecoder::pushPlain(unsigned char byte) {
  if (Utf8Length(byte) > 0) {
    characters_.push(static_cast<char>(byte));
  } else if (byte == kDel || byte == kBackspace) {
    emit(PcKey(1, static_cast<char>(kBackspace)));
  } else if (byte != 0 && byte < 0x80) {
    // Code 0 alone would read as the start of a special key; it is dropped,
    // as are bytes that cannot begin a UTF-8 character.
    emit(PcKey(1, static_cast<char>(byte)));
  }
}

void KeyDecoder::takeSequence(const EscapeSequence& sequence) {
  if (sequence.kind == EscapeKind::kEscape) {
    emit(PcKey(1, static_cast<char>(kEsc)));
    pushPlain(static_cast<unsigned char>(sequence.final));
    return;
  }
  // No key is as long as a malformed sequence: that one is noise.
  PcKey key = sequence.malformed ? PcKey{} : SequenceKey(sequence);
  if (!key.empty()) emit(std::move(key));
}

}  // namespace zarvo
