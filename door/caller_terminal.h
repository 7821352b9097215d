#pragma once
// The caller's terminal: the sysop's setting for it, what the door knows of
// it, and the one step between the door's output and the caller's line that
// turns the bytes into what the terminal wants.
#include <optional>
#include <string>
#include <string_view>

namespace zarvo {

// ZARVO_TERMINAL: "cp437" (a BBS terminal, the bytes as they are), "utf8"
// (an ordinary UTF-8 terminal), "auto" (the door asks the terminal).
enum class TerminalSetting { kCp437, kUtf8, kAuto };
// The setting a value names, or nothing for any other value.
std::optional<TerminalSetting> ParseTerminalSetting(std::string_view value);

struct CallerTerminal {
  // The terminal decodes UTF-8: each byte of code page 437's upper half goes
  // out as the UTF-8 form of its glyph.
  bool utf8 = false;
  // A form feed does not clear the terminal: each is followed by Esc[H Esc[2J.
  bool clearAfterFormFeed = false;
  bool operator==(const CallerTerminal&) const = default;
};

// Control bytes and escape sequences (all ASCII) pass unchanged; a terminal
// with neither need gets the bytes exactly as the door wrote them.
std::string EncodeForCaller(std::string_view bytes, const CallerTerminal& terminal);

}  // namespace zarvo
