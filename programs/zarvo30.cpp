// zarvo30: the door, run by the BBS once per caller in the door's directory.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "door/door.h"
#include "game/enter_game.h"
#include "game/reset_game.h"
#include "platform/system.h"

namespace {

// ZARVO_TERMINAL, unset or empty for the default; a value that names no
// setting is the default too, and the sysop hears of it where the caller
// cannot.
zarvo::TerminalSetting TerminalSettingFromEnvironment() {
  const char* value = std::getenv("ZARVO_TERMINAL");
  if (!value || !*value) return zarvo::TerminalSetting::kCp437;
  std::optional<zarvo::TerminalSetting> setting = zarvo::ParseTerminalSetting(value);
  if (!setting && !zarvo::StandardErrorIsCallersLine(-1))
    std::fprintf(stderr, "zarvo30: ZARVO_TERMINAL=%s is not cp437, utf8 or auto; cp437 is used\n", value);
  return setting.value_or(zarvo::TerminalSetting::kCp437);
}

}  // namespace

int main(int argc, char** argv) {
  // zarvo30 --watch [NODE | SOCKET]: the sysop's screen of a running call.
  if (argc >= 2 && std::string(argv[1]) == "--watch" && argc <= 3)
    return zarvo::WatchRunningCall(argc == 3 ? argv[2] : "");
  // The command tail: the arguments joined by single blanks.
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  try {
    auto console = zarvo::MakeSystemConsole(zarvo::StdioLinkConfigured(), zarvo::kEndGraceSeconds);
    auto links = zarvo::MakeSystemLinkOpener();
    zarvo::DosFiles files(zarvo::SystemFileSystem(), ".");
    zarvo::Door door(*console, *links, files, zarvo::EnterGame, zarvo::ResetGame);
    door.WatchEndRequest(zarvo::EndRequested);
    door.terminalSetting = TerminalSettingFromEnvironment();
    return door.Run(tail);
  } catch (const std::exception& failure) {
    // Only the local terminal can fail before the door's own trap is armed.
    std::fprintf(stderr, "zarvo30: %s\n", failure.what());
    return 1;
  }
}
