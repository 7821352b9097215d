#include "dropfiles/drop_files.h"

#include <map>

#include "platform/text_values.h"

namespace zarvo {

namespace {

// The value of `key` in `table`, or `otherwise` when it is not there.
template <typename Value>
Value Lookup(const std::map<std::string, Value>& table, const std::string& key, Value otherwise) {
  auto found = table.find(key);
  return found == table.end() ? otherwise : found->second;
}

// Line `number` of a file, counted from 1 as the layouts below count them.
const std::string& Line(const std::vector<std::string>& lines, std::size_t number) {
  return lines.at(number - 1);
}

const std::map<std::string, CallLine> kPorts = {
    {"COM0", CallLine::kLocal}, {"COM1", CallLine::kCom1}, {"COM2", CallLine::kCom2}};

CallLine Port(const std::string& text) { return Lookup(kPorts, text, CallLine::kNone); }

Graphics GraphicsOf(const std::map<std::string, Graphics>& values, const std::string& text) {
  return Lookup(values, text, Graphics::kUnknown);
}

bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// DORINFO's speed line: "N BAUD,N,8,1" or the bare number N, for any N.
std::string DorinfoSpeed(const std::string& line) {
  static const std::string kLineSettings = " BAUD,N,8,1";
  std::string speed = line.ends_with(kLineSettings) ? line.substr(0, line.size() - kLineSettings.size()) : line;
  return AllDigits(speed) ? speed : std::string();
}

// `name` matches `pattern`, in which one '*' stands for any text.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
  std::size_t star = pattern.find('*');
  if (star == std::string::npos) return name == pattern;
  std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  return name.size() >= head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

}  // namespace

const DropFileFormat* FindDropFileFormat(const std::string& configLine) {
  std::string value = TrimBlanks(configLine);
  for (const DropFileFormat& format : kDropFileFormats)
    if (value == format.configValue) return &format;
  return nullptr;
}

const DropFileFormat* FindDropFileFormatByName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string name = UpperCase(slash == std::string::npos ? path : path.substr(slash + 1));
  for (const DropFileFormat& format : kDropFileFormats)
    if (MatchesPattern(name, format.namePattern)) return &format;
  return nullptr;
}

// DOOR.SYS, by line (the 52-line layout, or the 31 lines of Telegard and
// Maximus: every line read is in the first 20):
//   1  port: "COM0:", "COM1:", "COM2:", or without the colon as WWIV writes
//      it; any case
//   2  the caller's speed, as written
//   4  the node number, blanks around it removed
//   10 the caller's name
//   11 the caller's city
//   19 minutes left
//   20 graphics, any case: "GR" colour, "NG" plain
DropFileRecord ParseDoorSys(const std::vector<std::string>& lines) {
  DropFileRecord record;
  std::string port = UpperCase(Line(lines, 1));
  if (port.ends_with(':')) port.pop_back();
  record.line = Port(port);
  record.callerSpeed = LineSpeed(Line(lines, 2));
  record.nodeNumber = TrimBlanks(Line(lines, 4));
  record.callerName = Line(lines, 10);
  record.callerCity = Line(lines, 11);
  record.minutesLeft = LeadingNumber(Line(lines, 19));
  record.graphics = GraphicsOf({{"GR", Graphics::kAnsi}, {"NG", Graphics::kPlain}}, UpperCase(Line(lines, 20)));
  return record;
}

// CALLINFO.BBS, by line (WWIV writes 31 lines, x/84 35):
//   1  the caller's name
//   3  the caller's city
//   5  minutes left
//   6  graphics, any case: "COLOR" colour, "MONO" plain
//   28 "LOCAL" in any case: local test mode, whatever line 29 says
//   29 port: "COM0", "COM1", "COM2", or the bare "0" to "2" that WWIV
//      writes; any case
//   31 the caller's speed, as written
DropFileRecord ParseCallinfo(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.callerName = Line(lines, 1);
  record.callerCity = Line(lines, 3);
  record.minutesLeft = LeadingNumber(Line(lines, 5));
  record.graphics = GraphicsOf({{"COLOR", Graphics::kAnsi}, {"MONO", Graphics::kPlain}}, UpperCase(Line(lines, 6)));
  std::string port = UpperCase(Line(lines, 29));
  record.line = Port(port.size() == 1 ? "COM" + port : port);
  // The local marker is looked at after the port line, so it wins.
  if (UpperCase(Line(lines, 28)) == "LOCAL") record.line = CallLine::kLocal;
  record.callerSpeed = LineSpeed(Line(lines, 31));
  return record;
}

// DORINFO1.DEF, by line:
//   4  port: "COM0", "COM1", "COM2" (exact)
//   5  speed: "N BAUD,N,8,1" or a bare "N", for any number N
//   7  the caller's first name
//   8  the caller's last name
//   9  the caller's city
//   10 graphics: "1" or "2" (ENiGMA's ANSI) colour, "0" plain
//   12 minutes left
DropFileRecord ParseDorinfo(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.line = Port(Line(lines, 4));
  record.callerSpeed = LineSpeed(DorinfoSpeed(Line(lines, 5)));
  record.callerName = Line(lines, 7) + " " + Line(lines, 8);
  record.callerCity = Line(lines, 9);
  record.graphics =
      GraphicsOf({{"1", Graphics::kAnsi}, {"2", Graphics::kAnsi}, {"0", Graphics::kPlain}}, Line(lines, 10));
  record.minutesLeft = LeadingNumber(Line(lines, 12));
  return record;
}

// DOOR32.SYS, by line:
//   1  comm type, blanks around it removed: "0" local test mode, "1" serial,
//      "2" telnet; any other leaves the port empty, so no line opens
//   2  the handle: the descriptor of the caller's line, inherited; anything
//      but a descriptor number (ENiGMA writes -1) is refused when it opens
//   3  the caller's speed, as written
//   6  the caller's real name, or when it is empty
//   7  the alias
//   9  minutes left (WWIV writes seconds here; read as written)
//   10 emulation: "0" or "ASCII" plain, "1" to "4" (ANSI and the Avatar, RIP
//      and the rest that fall back to it) or "ANSI" colour; any case
//   11 the node number, blanks around it removed
DropFileRecord ParseDoor32Sys(const std::vector<std::string>& lines) {
  DropFileRecord record;
  const std::string commType = TrimBlanks(Line(lines, 1));
  const std::string handle = TrimBlanks(Line(lines, 2));
  if (commType == "0") {
    record.line = CallLine::kLocal;
  } else if (commType == "1" || commType == "2") {
    record.line = CallLine::kHanded;
    int descriptor = AllDigits(handle) && handle.size() <= 6 ? std::stoi(handle) : -1;
    record.handedLine = HandedLine{commType == "1" ? HandedLine::Kind::kSerial : HandedLine::Kind::kTelnet,
                                   descriptor};
  }
  record.callerSpeed = LineSpeed(Line(lines, 3));
  record.callerName = Line(lines, 6).empty() ? Line(lines, 7) : Line(lines, 6);
  record.minutesLeft = LeadingNumber(Line(lines, 9));
  const std::string emulation = UpperCase(TrimBlanks(Line(lines, 10)));
  if (emulation == "0" || emulation == "ASCII") {
    record.graphics = Graphics::kPlain;
  } else if ((emulation.size() == 1 && emulation >= "1" && emulation <= "4") || emulation == "ANSI") {
    record.graphics = Graphics::kAnsi;
  }
  record.nodeNumber = TrimBlanks(Line(lines, 11));
  return record;
}

}  // namespace zarvo
