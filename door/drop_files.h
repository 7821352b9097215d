#pragma once
// The drop files a BBS writes for the door, each read from its lines into
// the caller's part of the call record.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/link.h"

namespace zarvo {

// What a drop file tells about the call. A port or graphics text that the
// reader does not know leaves its field empty.
struct DropFileRecord {
  std::string portNumber;    // "0", "1", "2" or empty
  std::string callerName;
  std::string callerCity;
  std::string minutesLeftText;
  std::string callerBaud;
  std::string graphicsMode;  // "G", "M" or empty
  // DOOR32.SYS: the line the BBS opened, used in place of the port's setting.
  std::optional<HandedLine> handedLine;
};

// Lines each file must have: the lines the door reads, no more. A shorter
// file is a failure.
constexpr std::size_t kDoorSysLines = 20;
constexpr std::size_t kDorinfoLines = 12;
constexpr std::size_t kCallinfoLines = 31;
constexpr std::size_t kDoor32SysLines = 11;

// The DOOR.CFG line 1 value ("1" to "4") of a drop file known by the last
// part of its name (DOOR.SYS, CALLINFO.BBS, DORINFO<anything>.DEF,
// DOOR32.SYS, any case), or nothing.
std::optional<std::string> DropFileTypeOfName(const std::string& path);

// Each takes at least its number of lines.
DropFileRecord ParseDoorSys(const std::vector<std::string>& lines);
DropFileRecord ParseDorinfo(const std::vector<std::string>& lines);
DropFileRecord ParseCallinfo(const std::vector<std::string>& lines);
DropFileRecord ParseDoor32Sys(const std::vector<std::string>& lines);

}  // namespace zarvo
