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

const std::map<std::string, std::string> kPorts = {{"COM0", "0"}, {"COM1", "1"}, {"COM2", "2"}};

bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// DORINFO's speed line: "N BAUD,N,8,1" or the bare number N, for any N.
std::string DorinfoSpeed(const std::string& line) {
  static const std::string kLineSettings = " BAUD,N,8,1";
  std::string speed = line.ends_with(kLineSettings) ? line.substr(0, line.size() - kLineSettings.size()) : line;
  return AllDigits(speed) ? speed : std::string();
}

}  // namespace

std::optional<std::string> DropFileTypeOfName(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string name = UpperCase(slash == std::string::npos ? path : path.substr(slash + 1));
  if (name == "DOOR.SYS") return "1";
  if (name == "CALLINFO.BBS") return "2";
  if (name.starts_with("DORINFO") && name.ends_with(".DEF")) return "3";
  if (name == "DOOR32.SYS") return "4";
  return std::nullopt;
}

DropFileRecord ParseDoorSys(const std::vector<std::string>& lines) {
  DropFileRecord record;
  // "COM1:" as the format has it, or "COM1" as WWIV writes it; any case.
  std::string port = UpperCase(lines[0]);
  if (port.ends_with(':')) port.pop_back();
  record.portNumber = Lookup(kPorts, port);
  record.callerBaud = lines[1];
  record.callerName = lines[9];
  record.callerCity = lines[10];
  record.minutesLeftText = lines[18];
  record.graphicsMode = Lookup({{"GR", "G"}, {"NG", "M"}}, UpperCase(lines[19]));
  return record;
}

DropFileRecord ParseDorinfo(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.portNumber = Lookup(kPorts, lines[3]);
  record.callerBaud = DorinfoSpeed(lines[4]);
  record.callerName = lines[6] + " " + lines[7];
  record.callerCity = lines[8];
  // "2" is what ENiGMA writes for an ANSI caller.
  record.graphicsMode = Lookup({{"1", "G"}, {"2", "G"}, {"0", "M"}}, lines[9]);
  record.minutesLeftText = lines[11];
  return record;
}

DropFileRecord ParseCallinfo(const std::vector<std::string>& lines) {
  DropFileRecord record;
  record.callerName = lines[0];
  record.callerCity = lines[2];
  record.minutesLeftText = lines[4];
  record.graphicsMode = Lookup({{"COLOR", "G"}, {"MONO", "M"}}, UpperCase(lines[5]));
  // "COM1", or the bare "1" that WWIV writes; any case.
  std::string port = UpperCase(lines[28]);
  record.portNumber = Lookup(kPorts, port.size() == 1 ? "COM" + port : port);
  // The local marker is looked at after the port line, so it wins.
  if (UpperCase(lines[27]) == "LOCAL") record.portNumber = kPorts.at("COM0");
  record.callerBaud = lines[30];
  return record;
}

DropFileRecord ParseDoor32Sys(const std::vector<std::string>& lines) {
  DropFileRecord record;
  // Comm type 0 is a local call; 1 and 2 hand over the line as a
  // descriptor. Any other type leaves the port empty: no line opens.
  const std::string commType = TrimBlanks(lines[0]);
  const std::string handle = TrimBlanks(lines[1]);
  if (commType == "0") {
    record.portNumber = "0";
  } else if (commType == "1" || commType == "2") {
    record.portNumber = "1";
    // A handle that is no descriptor number (ENiGMA writes -1) is refused
    // when the line is opened.
    int descriptor = AllDigits(handle) && handle.size() <= 6 ? std::stoi(handle) : -1;
    record.handedLine = HandedLine{commType == "1" ? HandedLine::Kind::kSerial : HandedLine::Kind::kTelnet,
                                   descriptor};
  }
  record.callerBaud = lines[2];
  // The real name, or the alias when the BBS keeps none.
  record.callerName = lines[5].empty() ? lines[6] : lines[5];
  record.minutesLeftText = lines[8];
  const std::string emulation = UpperCase(TrimBlanks(lines[9]));
  if (emulation == "0" || emulation == "ASCII") {
    record.graphicsMode = "M";
  } else if ((emulation.size() == 1 && emulation >= "1" && emulation <= "4") || emulation == "ANSI") {
    record.graphicsMode = "G";  // ANSI, or Avatar, RIP and the rest that fall back to it
  }
  return record;
}

}  // namespace zarvo
