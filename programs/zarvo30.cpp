// zarvo30: the door, run by the BBS once per caller in the door's directory.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "door/command_line.h"
#include "door/door.h"
#include "game/enter_game.h"
#include "game/reset_game.h"
#include "platform/unix/real_console.h"
#include "platform/unix/real_files.h"
#include "platform/unix/real_random.h"
#include "platform/unix/real_lines.h"
#include "watch/watch_client.h"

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

// The door's run; a failure that ended it in the trap is left in `failure`
// for the program to report once the local screen is put back.
int RunDoor(const zarvo::CommandLine& line, std::optional<zarvo::Door::Failure>& failure) {
  auto console = zarvo::MakeSystemConsole(zarvo::StdioLinkConfigured(), zarvo::kEndGraceSeconds);
  auto links = zarvo::MakeSystemLinkOpener();
  zarvo::DosFiles files(zarvo::SystemFileSystem(), ".");
  zarvo::Door door(
      *console, *links, files,
      [](zarvo::Door& d) { zarvo::EnterGame(d, zarvo::SystemRandomSource()); }, zarvo::ResetGame);
  door.WatchEndRequest(zarvo::EndRequested);
  door.dropFilePath = line.dropFile;
  door.terminalSetting = TerminalSettingFromEnvironment();
  int status = door.Run(line.commandTail);
  failure = door.failure();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const zarvo::CommandLine line = zarvo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case zarvo::CommandLine::Action::kHelp:
      std::fputs(zarvo::kDoorUsage, stdout);
      return 0;
    case zarvo::CommandLine::Action::kVersion:
      std::fputs(zarvo::kDoorVersion, stdout);
      return 0;
    case zarvo::CommandLine::Action::kWatch:
      return zarvo::WatchRunningCall(line.watchChoice);
    case zarvo::CommandLine::Action::kUsageError:
      std::fprintf(stderr, "zarvo30: %s\n%s", line.problem.c_str(), zarvo::kDoorUsage);
      return 2;
    case zarvo::CommandLine::Action::kRun:
      break;
  }
  // The command line's settings win: the door reads its settings from the
  // environment, where they now stand (the sysop's shell sees them too).
  for (const auto& [name, value] : line.settings) ::setenv(name.c_str(), value.c_str(), 1);
  std::optional<zarvo::Door::Failure> failure;
  int status = 1;
  try {
    status = RunDoor(line, failure);
  } catch (const std::exception& unexpected) {
    // Only the local terminal can fail before the door's own trap is armed.
    std::fprintf(stderr, "zarvo30: %s\n", unexpected.what());
    return 1;
  }
  // BBSes log a door's standard error; the caller must not see it.
  if (failure && !zarvo::StandardErrorIsCallersLine(failure->lineDescriptor))
    std::fprintf(stderr, "zarvo30: error %d: %s\n", failure->code, failure->what.c_str());
  return status;
}
