#include "platform/unix/terminal_type.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zarvo {

namespace {

// Most capable first; the last two are what nearly every emulator follows.
constexpr const char* kStandIns[] = {"xterm-256color", "xterm", "vt100", "ansi"};

bool CanPlaceTheCursor(const std::optional<TerminfoEntry>& entry) {
  return entry && !entry->text(TerminfoEntry::Text::kCursorAddress).empty();
}

}  // namespace

std::optional<TerminfoEntry> DrawableTerminalType() {
  const char* own = std::getenv("TERM");
  if (!own) own = "";
  auto entry = TerminfoEntry::Find(own);
  if (CanPlaceTheCursor(entry)) return entry;
  const char* why = entry ? "cannot place the cursor" : "unknown here";
  for (const char* standIn : kStandIns) {
    auto standInEntry = TerminfoEntry::Find(standIn);
    if (!CanPlaceTheCursor(standInEntry)) continue;
    std::fprintf(stderr, "%s: terminal type '%s' %s; drawing as %s\n",
                 program_invocation_short_name, own, why, standIn);
    return standInEntry;
  }
  std::fprintf(stderr,
               "%s: terminal type '%s' %s and no stand-in here; no local screen\n",
               program_invocation_short_name, own, why);
  return std::nullopt;
}

}  // namespace zarvo
