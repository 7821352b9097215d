#pragma once
// The three drop files a BBS writes for the door, each read from its lines
// into the caller's part of the call record.
#include <cstddef>
#include <string>
#include <vector>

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
  std::string nodeNumber;    // empty when the file names none
};

// Lines read from each file; a shorter file is a failure.
constexpr std::size_t kDoorSysLines = 52;
constexpr std::size_t kDorinfoLines = 12;
constexpr std::size_t kCallinfoLines = 36;

// Each takes at least its number of lines.
DropFileRecord ParseDoorSys(const std::vector<std::string>& lines);
DropFileRecord ParseDorinfo(const std::vector<std::string>& lines);
DropFileRecord ParseCallinfo(const std::vector<std::string>& lines);

}  // namespace zarvo
