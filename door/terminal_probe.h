#pragma once
// How the door finds out what the caller's terminal does with a form feed
// and with UTF-8: it moves the cursor off the top row, sends a form feed and
// asks where the cursor is, then a three-byte UTF-8 character at the start
// of the line and asks again. A form feed that clears leaves the cursor on
// row 1; a terminal that decodes UTF-8 moves it by one column, not three.
#include <optional>
#include <string_view>

#include "door/caller_terminal.h"

namespace zarvo {

// The questions, sent as they are (the character is U+20A7, narrow on every
// terminal), and what wipes the character off again.
inline constexpr std::string_view kProbeQuestions = "\x1b[2H\f\x1b[6n\r\xE2\x82\xA7\x1b[6n";
inline constexpr std::string_view kProbeErase = "\r   \r";
// The whole wait for both answers.
inline constexpr double kProbeSeconds = 1.0;

struct CursorReport {
  int row = 0, col = 0;
};
// The position in a cursor-position report Esc [ row ; col R, or nothing for
// any other sequence.
std::optional<CursorReport> ParseCursorReport(std::string_view sequence);

// Collects the two answers; each decides one thing on its own.
class TerminalProbe {
 public:
  // Takes an escape sequence from the terminal; other sequences are ignored.
  void take(std::string_view sequence);
  bool answered() const { return afterCharacter_.has_value(); }
  // Unanswered questions leave code page 437 and the form feed as they are.
  CallerTerminal result() const;

 private:
  std::optional<CursorReport> afterFormFeed_, afterCharacter_;
};

}  // namespace zarvo
