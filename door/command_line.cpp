#include "door/command_line.h"

#include <string_view>

#include "platform/text_values.h"

namespace zarvo {

const char* const kDoorUsage =
    "Usage: zarvo30 [OPTION]... [LOCAL | RESET | LEAGUE]\n"
    "The Zarvo, a safe-cracking door game, run by the BBS once per caller in the\n"
    "door's directory (the one holding DOOR.CFG).\n"
    "\n"
    "  LOCAL                 local test mode: no drop file, no caller's line, no logs\n"
    "  RESET                 close the safe again (needs no DOOR.CFG)\n"
    "  LEAGUE                take in and send the league's mail (needs LEAGUE.CFG)\n"
    "  -D, --dropfile PATH   the drop file of this call, or the directory holding it,\n"
    "                        in place of DOOR.CFG line 2; DOOR.SYS, DOOR32.SYS,\n"
    "                        CALLINFO.BBS and DORINFO*.DEF are read as what they are\n"
    "      --logdir DIR      the logs of this call (door.log, door.err, lockout.log,\n"
    "                        lockout.lst) in DIR, in place of DOOR.CFG line 9\n"
    "      --com1=VALUE      the line of COM1, as ZARVO_COM1: a device, stdio, fd:N,\n"
    "                        telnet:N or tcp:HOST:PORT\n"
    "      --com2=VALUE      the line of COM2, as ZARVO_COM2\n"
    "      --raw-socket      the socket of DOOR32.SYS carries no Telnet: the BBS\n"
    "                        relays it (taken by itself under Synchronet)\n"
    "      --drive=X:DIR     drive X: of DOOR.CFG names stands for DIR, as\n"
    "                        ZARVO_DRIVE_X\n"
    "      --terminal=MODE   the caller's terminal, as ZARVO_TERMINAL: cp437 (the\n"
    "                        default), utf8 or auto\n"
    "      --watch [NODE | SOCKET]\n"
    "                        the sysop's screen of a running call (alone on the line)\n"
    "      --help            this text\n"
    "      --version         the version\n"
    "\n"
    "Options win over the environment. Exit status: 0 for every planned end,\n"
    "1 after a fatal error (recorded in door.err), 2 for a bad command line.\n"
    "More in the manual pages zarvo30(6) and zarvocfg(6).\n";

const char* const kDoorVersion = "zarvo30 (The Zarvo) " ZARVO_VERSION "\n";

namespace {

// An option that takes a value, and the setting it stands for: a path of
// this run, or a setting named as in the environment, where a name ending in
// '_' takes the drive letter of the value (X:DIR) after it.
struct ValueOption {
  std::string_view name;
  std::string_view setting;
  std::optional<std::string> CommandLine::*path = nullptr;
};
constexpr ValueOption kValueOptions[] = {
    {"--dropfile", "", &CommandLine::dropFile}, {"-D", "", &CommandLine::dropFile},
    {"--logdir", "", &CommandLine::logDir},     {"--com1", "ZARVO_COM1"},
    {"--com2", "ZARVO_COM2"},                   {"--drive", "ZARVO_DRIVE_"},
    {"--terminal", "ZARVO_TERMINAL"},
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Takes the value of `option` into `line`; false with the problem noted when
// the value is unusable.
bool TakeValue(const ValueOption& option, const std::string& value, CommandLine& line) {
  if (value.empty()) {
    line.problem = std::string(option.name) + " needs a value";
    return false;
  }
  if (option.path) {
    line.*option.path = value;
  } else if (option.setting.ends_with('_')) {
    if (value.size() < 3 || !IsLetter(value[0]) || value[1] != ':') {
      line.problem = std::string(option.name) + " wants X:DIR, not \"" + value + "\"";
      return false;
    }
    line.settings.emplace_back(std::string(option.setting) + UpperCase(value.substr(0, 1)), value.substr(2));
  } else {
    line.settings.emplace_back(std::string(option.setting), value);
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // The watcher is no call: --watch takes at most its choice beside it.
  if (!arguments.empty() && arguments[0] == "--watch") {
    if (arguments.size() > 2) {
      line.action = CommandLine::Action::kUsageError;
      line.problem = "--watch takes one node number or socket, nothing more";
      return line;
    }
    line.action = CommandLine::Action::kWatch;
    if (arguments.size() == 2) line.watchChoice = arguments[1];
    return line;
  }
  std::vector<std::string> words;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded) {
      words.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "--version") {
      line.action = argument == "--help" ? CommandLine::Action::kHelp : CommandLine::Action::kVersion;
      return line;
    }
    if (argument == "--raw-socket") {
      line.rawSocket = true;
      continue;
    }
    const ValueOption* matched = nullptr;
    std::string value;
    bool hasValue = false;
    for (const ValueOption& option : kValueOptions) {
      if (argument == option.name) {
        matched = &option;
      } else if (option.name.starts_with("--") && argument.starts_with(option.name) &&
                 argument[option.name.size()] == '=') {
        matched = &option;
        value = argument.substr(option.name.size() + 1);
        hasValue = true;
      }
      if (matched) break;
    }
    if (!matched) {
      if (argument.starts_with("--")) {
        line.action = CommandLine::Action::kUsageError;
        line.problem = "unknown option " + argument;
        return line;
      }
      words.push_back(argument);
      continue;
    }
    if (!hasValue && i + 1 < arguments.size()) {
      value = arguments[++i];
    }
    if (!TakeValue(*matched, value, line)) {
      line.action = CommandLine::Action::kUsageError;
      return line;
    }
  }
  for (std::size_t i = 0; i < words.size(); ++i) line.commandTail += (i > 0 ? " " : "") + words[i];
  return line;
}

}  // namespace zarvo
