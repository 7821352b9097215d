#include "platform/unix/terminal_type.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// terminfo after the system headers: its macros clash with little, but keep it last.
#include <curses.h>
#include <term.h>

namespace zarvo {

namespace {

// Most capable first; the last two are what nearly every emulator follows.
constexpr const char* kStandIns[] = {"xterm-256color", "xterm", "vt100", "ansi"};

enum class Fitness { kUnknown, kNoCursorAddressing, kFit };

// Loads the entry to look at it (the screen is not touched); a fit one stays
// loaded for the view, so terminfo is read once.
Fitness FitnessOf(const char* type) {
  int status = 0;
  if (*type == '\0' || setupterm(type, STDOUT_FILENO, &status) != OK) return Fitness::kUnknown;
  char* cup = tigetstr("cup");
  if (cup && cup != reinterpret_cast<char*>(-1)) return Fitness::kFit;
  del_curterm(cur_term);
  return Fitness::kNoCursorAddressing;
}

}  // namespace

std::optional<std::string> DrawableTerminalType() {
  const char* own = std::getenv("TERM");
  if (!own) own = "";
  Fitness fitness = FitnessOf(own);
  if (fitness == Fitness::kFit) return own;
  const char* why = fitness == Fitness::kUnknown ? "unknown here" : "cannot place the cursor";
  for (const char* standIn : kStandIns) {
    if (FitnessOf(standIn) != Fitness::kFit) continue;
    std::fprintf(stderr, "%s: terminal type '%s' %s; drawing as %s\n",
                 program_invocation_short_name, own, why, standIn);
    return standIn;
  }
  std::fprintf(stderr,
               "%s: terminal type '%s' %s and no stand-in here; no local screen\n",
               program_invocation_short_name, own, why);
  return std::nullopt;
}

}  // namespace zarvo
