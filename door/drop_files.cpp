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

const std::map<std::string, std::string> kPortsWithColon = {
    {"COM0:", "0"}, {"COM1:", "1"}, {"COM2:", "2"}};
const std::map<std::string, std::string> kPorts = {{"COM0", "0"}, {"COM1", "1"}, {"COM2", "2"}};

}  // namespace

DropFileRecord ParseDoorSys(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.portNumber = Lookup(kPortsWithColon, lines[0]);
  record.callerBaud = lines[1];
  record.nodeNumber = TrimBlanks(lines[3]);
  record.callerName = lines[9];
  record.callerCity = lines[10];
  record.minutesLeftText = lines[18];
  record.graphicsMode = Lookup({{"GR", "G"}, {"NG", "M"}}, UpperCase(lines[19]));
  return record;
}

DropFileRecord ParseDorinfo(const std::vector<std::string>& lines) {
  static const std::map<std::string, std::string> kSpeeds = {
      {"14400 BAUD,N,8,1", "14400"}, {"9600 BAUD,N,8,1", "9600"}, {"4800 BAUD,N,8,1", "4800"},
      {"2400 BAUD,N,8,1", "2400"},   {"1200 BAUD,N,8,1", "1200"}, {"300 BAUD,N,8,1", "300"}};
  DropFileRecord record;
  record.portNumber = Lookup(kPorts, lines[3]);
  record.callerBaud = Lookup(kSpeeds, lines[4]);
  record.callerName = lines[6] + " " + lines[7];
  record.callerCity = lines[8];
  record.graphicsMode = Lookup({{"1", "G"}, {"0", "M"}}, lines[9]);
  record.minutesLeftText = lines[11];
  return record;
}

DropFileRecord ParseCallinfo(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.callerName = lines[0];
  record.callerCity = lines[2];
  record.minutesLeftText = lines[4];
  record.graphicsMode = Lookup({{"COLOR", "G"}, {"MONO", "M"}}, UpperCase(lines[5]));
  record.portNumber = Lookup(kPorts, lines[28]);
  // The local marker is looked at after the port line, so it wins.
  if (UpperCase(lines[27]) == "LOCAL") record.portNumber = kPorts.at("COM0");
  record.callerBaud = lines[30];
  return record;
}

}  // namespace zarvo
