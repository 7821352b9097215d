// zarvo30: the door, run by the BBS once per caller in the door's directory.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "door/command_line.h"
#include "door/door.h"
#include "door/door_settings.h"
#include "game/enter_game.h"
#include "game/league_command.h"
#include "game/reset_game.h"
#include "platform/unix/real_console.h"
#include "platform/unix/real_files.h"
#include "platform/unix/real_random.h"
#include "platform/unix/real_lines.h"
#include "watch/watch_client.h"

extern char** environ;

namespace {

// The program's ZARVO_ variables, as the BBS set them, and those by which a
// BBS that relays its callers' sockets names itself.
zarvo::NamedSettings ZarvoEnvironment() {
  zarvo::NamedSettings variables;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    std::size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    std::string name = text.substr(0, equals);
    bool relaying = false;
    for (const char* variable : zarvo::kRelayingBbsVariables) relaying = relaying || name == variable;
    if (name.starts_with("ZARVO_") || relaying) variables.emplace_back(name, text.substr(equals + 1));
  }
  return variables;
}

zarvo::PortLines Lines(const zarvo::DoorSettings& settings) {
  return {settings.com1, settings.com2, settings.rawSocket};
}

// The terminal setting, empty for the default; a value that names no
// setting is the default too, and the sysop hears of it where the caller
// cannot.
zarvo::TerminalSetting ChosenTerminal(const zarvo::DoorSettings& settings) {
  if (settings.terminal.empty()) return zarvo::TerminalSetting::kCp437;
  std::optional<zarvo::TerminalSetting> setting = zarvo::ParseTerminalSetting(settings.terminal);
  if (!setting && !zarvo::StandardErrorIsCallersLine(-1, Lines(settings)))
    std::fprintf(stderr, "zarvo30: ZARVO_TERMINAL=%s is not cp437, utf8 or auto; cp437 is used\n",
                 settings.terminal.c_str());
  return setting.value_or(zarvo::TerminalSetting::kCp437);
}

// The door's run; a failure that ended it in the trap is left in `failure`
// for the program to report once the local screen is put back.
int RunDoor(const zarvo::CommandLine& line, const zarvo::DoorSettings& settings,
            std::optional<zarvo::Door::Failure>& failure) {
  // The sysop's shell sees the settings as the door has them.
  auto console = zarvo::MakeSystemConsole(
      zarvo::StdioLinkConfigured(Lines(settings)), zarvo::kEndGraceSeconds, settings.environment(),
      [&settings](const std::string& notice) {
        if (!zarvo::StandardErrorIsCallersLine(-1, Lines(settings)))
          std::fprintf(stderr, "zarvo30: %s\n", notice.c_str());
      });
  auto links = zarvo::MakeSystemLinkOpener(Lines(settings));
  zarvo::DosFiles files(zarvo::SystemFileSystem(), ".", [&settings](char letter) { return settings.drive(letter); });
  zarvo::Door door(
      *console, *links, files,
      [](zarvo::Door& d) { zarvo::EnterGame(d, zarvo::SystemRandomSource()); }, zarvo::ResetGame);
  door.WatchEndRequest(zarvo::EndRequested);
  door.runLeague = zarvo::RunLeagueCommand;
  door.dropFilePath = settings.dropFile;
  door.logDirectory = settings.logDir;
  door.terminalSetting = ChosenTerminal(settings);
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
  const zarvo::DoorSettings settings = zarvo::ReadDoorSettings(ZarvoEnvironment(), line);
  std::optional<zarvo::Door::Failure> failure;
  int status = 1;
  try {
    status = RunDoor(line, settings, failure);
  } catch (const std::exception& unexpected) {
    // Only the local terminal can fail before the door's own trap is armed.
    std::fprintf(stderr, "zarvo30: %s\n", unexpected.what());
    return 1;
  }
  // BBSes log a door's standard error; the caller must not see it.
  if (failure && !zarvo::StandardErrorIsCallersLine(failure->lineDescriptor, Lines(settings)))
    std::fprintf(stderr, "zarvo30: error %d: %s\n", failure->code, failure->what.c_str());
  return status;
}
