#pragma once
// The door's settings besides DOOR.CFG: what the BBS or the sysop puts in
// the ZARVO_ environment, with the command line's options over it. The
// program reads them once into this value and hands each to what uses it;
// nothing below the program looks at the environment.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarvo {

struct DoorSettings {
  // ZARVO_COM1, ZARVO_COM2 (--com1, --com2): the lines of COM1 and COM2, a
  // device path, "stdio", "fd:N", "telnet:N" or "tcp:HOST:PORT"; empty for
  // the default device.
  std::string com1, com2;
  // ZARVO_DRIVE_X (--drive=X:DIR): the directory each drive letter of
  // DOOR.CFG's names stands for, by its upper-case letter.
  std::map<char, std::string> drives;
  // ZARVO_TERMINAL (--terminal): the caller's terminal as given; empty for
  // the default.
  std::string terminal;
  // --dropfile: the drop file of this run, or its directory, in place of
  // DOOR.CFG line 2.
  std::optional<std::string> dropFile;
  // --logdir: the log directory of this run, in place of DOOR.CFG line 9.
  std::optional<std::string> logDir;
  // --raw-socket, or a BBS known to relay (Synchronet names itself in its
  // doors' environment with SBBSNODE and SBBSCTRL): the socket of DOOR32.SYS
  // carries no Telnet.
  bool rawSocket = false;

  // Takes `value` for the setting of the environment variable `name`; an
  // empty value leaves it unset. False for a name that is no setting.
  bool set(const std::string& name, const std::string& value);
  // The directory that drive `letter` (any case) stands for, if any.
  std::optional<std::string> drive(char letter) const;
  // The settings as environment entries ("ZARVO_COM1=stdio"), for programs
  // the door starts (the sysop's shell), in place of the program's own.
  std::vector<std::string> environment() const;
};

// The environment variables a BBS that relays its callers' sockets sets for
// its doors.
inline constexpr const char* kRelayingBbsVariables[] = {"SBBSNODE", "SBBSCTRL"};

// Settings named as in the environment, each a name and its value.
using NamedSettings = std::vector<std::pair<std::string, std::string>>;

struct CommandLine;
// The settings of `environment` (the program's variables, any of them),
// with those of the command line over them.
DoorSettings ReadDoorSettings(const NamedSettings& environment, const CommandLine& line);

}  // namespace zarvo
