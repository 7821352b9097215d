#pragma once
// The drop files a BBS writes for the door: one table of the formats, below
// both the door (which reads them) and the editor (which offers them on
// DOOR.CFG line 1). A new format is one entry here and one parser.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/line_speed.h"
#include "platform/link.h"

namespace zarvo {

// The caller's line a drop file names: none that the door knows (no line
// opens), local test mode, a port, or the line the BBS hands over.
enum class CallLine { kNone, kLocal, kCom1, kCom2, kHanded };
// The caller's graphics: ANSI colour, plain, or a value the reader does not
// know (no colour codes at all).
enum class Graphics { kUnknown, kAnsi, kPlain };

// What a drop file tells about the call, each item read once into what the
// door decides with.
struct DropFileRecord {
  CallLine line = CallLine::kNone;
  // DOOR32.SYS: the line of CallLine::kHanded, used in place of a port's.
  HandedLine handedLine;
  std::string callerName;
  std::string callerCity;
  long minutesLeft = 0;  // the number the file's text starts with
  LineSpeed callerSpeed;
  Graphics graphics = Graphics::kUnknown;
  std::string nodeNumber;  // as the watcher shows it; empty when the file names none
};

// Each takes at least its format's number of lines.
DropFileRecord ParseDoorSys(const std::vector<std::string>& lines);
DropFileRecord ParseCallinfo(const std::vector<std::string>& lines);
DropFileRecord ParseDorinfo(const std::vector<std::string>& lines);
DropFileRecord ParseDoor32Sys(const std::vector<std::string>& lines);

struct DropFileFormat {
  const char* configValue;  // DOOR.CFG line 1, blanks around it removed
  const char* fileName;     // put after the drop-file directory
  std::size_t linesNeeded;  // read in order; a shorter file is a failure
  DropFileRecord (*parse)(const std::vector<std::string>& lines);
  const char* helpText;  // the editor's row for it on the line-1 prompt
  // The names a file named on the command line is read as this format by,
  // any case; a '*' stands for any text.
  const char* namePattern;
};

// In the order the editor lists them.
inline constexpr std::array kDropFileFormats = {
    DropFileFormat{"1", "door.sys", 20, ParseDoorSys, "DOOR.SYS", "DOOR.SYS"},
    DropFileFormat{"2", "callinfo.bbs", 31, ParseCallinfo, "CALLINFO.BBS", "CALLINFO.BBS"},
    DropFileFormat{"3", "dorinfo1.def", 12, ParseDorinfo, "DORINFO1.DEF", "DORINFO*.DEF"},
    DropFileFormat{"4", "door32.sys", 11, ParseDoor32Sys, "DOOR32.SYS", "DOOR32.SYS"},
};

// The format DOOR.CFG line 1 chooses, or none for any other value.
const DropFileFormat* FindDropFileFormat(const std::string& configLine);
// The format a drop file is known as by the last part of its name
// (DOOR.SYS, DORINFO2.DEF, ...; `path` may name directories before it), or
// none.
const DropFileFormat* FindDropFileFormatByName(const std::string& path);

}  // namespace zarvo
