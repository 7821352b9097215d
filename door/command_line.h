#pragma once
// The door's command line: the options a BBS may pass instead of (or over)
// the environment, and the command word formed from the other arguments.
#include <optional>
#include <string>
#include <vector>

#include "door/door_settings.h"

namespace zarvo {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kWatch, kUsageError };
  Action action = Action::kRun;
  // The arguments that are no options, joined by single blanks ("LOCAL",
  // "RESET", anything else).
  std::string commandTail;
  // --dropfile / -D: the drop file itself or its directory, for this run.
  std::optional<std::string> dropFile;
  // --logdir: the log directory of this run, in place of DOOR.CFG line 9.
  std::optional<std::string> logDir;
  // --raw-socket: the socket of DOOR32.SYS carries no Telnet.
  bool rawSocket = false;
  // Settings named as in the environment (ZARVO_COM1, ZARVO_DRIVE_C, ...),
  // in the order given; they win over the environment (ReadDoorSettings).
  NamedSettings settings;
  // What --watch was given: a node number, a socket's path, or empty.
  std::string watchChoice;
  // What is wrong with the command line, for kUsageError.
  std::string problem;
};

// `arguments` without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help (and of a usage error, on standard error).
extern const char* const kDoorUsage;
extern const char* const kDoorVersion;

}  // namespace zarvo
