#pragma once
// Turns what a terminal sends into PC keys: a push parser fed with bytes and
// with the quiet time since the last byte. It knows the xterm, tmux and
// Linux console sequences for F1-F10, the arrows, Home, End, PgUp, PgDn, Ins,
// Del and Ctrl+Left/Right; other sequences are swallowed whole. An Esc that
// starts no sequence is the Esc key (Alt+x is Esc and x). UTF-8 characters
// arrive as their code page 437 codes.
#include <deque>
#include <string>
#include <string_view>

#include "platform/escape_parser.h"
#include "platform/pc_key.h"
#include "platform/utf8_key_reader.h"

namespace zarvo {

class KeyDecoder {
 public:
  // An Esc with nothing after it for this long is the Esc key.
  static constexpr double kEscapeWaitSeconds = 0.05;

  void feed(std::string_view bytes);
  // No byte has come for `seconds`: an Esc or unfinished sequence that has
  // waited long enough is decided.
  void quietFor(double seconds);
  // An unfinished sequence waits for more bytes or for quiet.
  bool holding() const { return escapes_.holding() || characters_.holding(); }

  bool hasKey() const { return !keys_.empty(); }
  PcKey takeKey();
  // Forgets everything held and decoded (the terminal was handed to a shell).
  void reset();

 private:
  void push(unsigned char byte);
  void pushPlain(unsigned char byte);
  void takeSequence(const EscapeSequence& sequence);
  void emit(PcKey key) { keys_.push_back(std::move(key)); }

  // Esc ] and Esc P are Alt+] and Alt+P here, not strings.
  static constexpr EscapeGrammar kGrammar{.strings = false, .ss3Parameters = true};
  EscapeParser escapes_{kGrammar};
  // A terminal's bytes that are no UTF-8 are its noise, dropped.
  Utf8KeyReader characters_{Utf8KeyReader::Others::kDropped};
  std::deque<PcKey> keys_;
};

}  // namespace zarvo
