#include "door/drop_files.h"

#include <map>

#include "platform/text_values.h"

namespace zarvo {

namespace {

// The value of `key` in `table`, or empty when it is not there.
std::string Lookup(const std::map<std::string, std::string>& table, const std::string& key) {
  auto found = table.find(key);
  return found == table.end() ? std::string() : found->second;
}

// Line `number` of a file, counted from 1 as the layouts below count them.
const std::string& Line(const std::vector<std::string>& lines, std::size_t number) {
  return lines.at(number - 1);
}

const std::map<std::string, std::string> kPortsWithColon = {
    {"COM0:", "0"}, {"COM1:", "1"}, {"COM2:", "2"}};
const std::map<std::string, std::string> kPorts = {{"COM0", "0"}, {"COM1", "1"}, {"COM2", "2"}};

}  // namespace

const DropFileFormat* FindDropFileFormat(const std::string& configLine) {
  std::string value = TrimBlanks(configLine);
  for (const DropFileFormat& format : kDropFileFormats)
    if (value == format.configValue) return &format;
  return nullptr;
}

// DOOR.SYS, by line:
//   1  port: "COM0:", "COM1:", "COM2:" (exact, colon included)
//   2  the caller's speed, as written
//   4  the node number, blanks around it removed
//   10 the caller's name
//   11 the caller's city
//   19 minutes left
//   20 graphics, any case: "GR" colour, "NG" plain
DropFileRecord ParseDoorSys(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.portNumber = Lookup(kPortsWithColon, Line(lines, 1));
  record.callerBaud = Line(lines, 2);
  record.nodeNumber = TrimBlanks(Line(lines, 4));
  record.callerName = Line(lines, 10);
  record.callerCity = Line(lines, 11);
  record.minutesLeftText = Line(lines, 19);
  record.graphicsMode = Lookup({{"GR", "G"}, {"NG", "M"}}, UpperCase(Line(lines, 20)));
  return record;
}

// CALLINFO.BBS, by line:
//   1  the caller's name
//   3  the caller's city
//   5  minutes left
//   6  graphics, any case: "COLOR" colour, "MONO" plain
//   28 "LOCAL" in any case: local test mode, whatever line 29 says
//   29 port: "COM0", "COM1", "COM2" (exact)
//   31 the caller's speed, as written
DropFileRecord ParseCallinfo(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.callerName = Line(lines, 1);
  record.callerCity = Line(lines, 3);
  record.minutesLeftText = Line(lines, 5);
  record.graphicsMode = Lookup({{"COLOR", "G"}, {"MONO", "M"}}, UpperCase(Line(lines, 6)));
  record.portNumber = Lookup(kPorts, Line(lines, 29));
  // The local marker is looked at after the port line, so it wins.
  if (UpperCase(Line(lines, 28)) == "LOCAL") record.portNumber = kPorts.at("COM0");
  record.callerBaud = Line(lines, 31);
  return record;
}

// DORINFO1.DEF, by line:
//   4  port: "COM0", "COM1", "COM2" (exact)
//   5  speed: "N BAUD,N,8,1" for the six speeds listed below
//   7  the caller's first name
//   8  the caller's last name
//   9  the caller's city
//   10 graphics: "1" colour, "0" plain
//   12 minutes left
DropFileRecord ParseDorinfo(const std::vector<std::string>& lines) {
  static const std::map<std::string, std::string> kSpeeds = {
      {"14400 BAUD,N,8,1", "14400"}, {"9600 BAUD,N,8,1", "9600"}, {"4800 BAUD,N,8,1", "4800"},
      {"2400 BAUD,N,8,1", "2400"},   {"1200 BAUD,N,8,1", "1200"}, {"300 BAUD,N,8,1", "300"}};
  DropFileRecord record;
  record.portNumber = Lookup(kPorts, Line(lines, 4));
  record.callerBaud = Lookup(kSpeeds, Line(lines, 5));
  record.callerName = Line(lines, 7) + " " + Line(lines, 8);
  record.callerCity = Line(lines, 9);
  record.graphicsMode = Lookup({{"1", "G"}, {"0", "M"}}, Line(lines, 10));
  record.minutesLeftText = Line(lines, 12);
  return record;
}

}  // namespace zarvo
