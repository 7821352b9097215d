#include "tests/door/door_fixture.h"

namespace zarvo {

std::vector<std::string> DefaultConfig() {
  return {"1", "", "Test Board BBS", "Sam", "Sysop", "NO", "15", "1", "",
          "BULLETIN.TXT", "BULLETIN.ANS", "5"};
}

std::vector<std::string> DoorSysLines(const DoorSysCaller& caller) {
  std::vector<std::string> lines(52, "");
  lines[0] = caller.port;
  lines[1] = caller.baud;
  lines[9] = caller.name;
  lines[10] = caller.city;
  lines[18] = caller.minutes;
  lines[19] = caller.graphics;
  return lines;
}

std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

DoorTest::DoorTest() {
  console.attach(&link);
  dir.writeLines("DOOR.CFG", DefaultConfig());
  dir.writeLines("LOCKOUT.LST", {});
  dir.writeLines("DOOR.SYS", DoorSysLines({}));
}

int DoorTest::Run(const std::string& commandTail) { return door.Run(commandTail); }

std::string DoorTest::ErrorRecord(int errorCode, const std::string& time) {
  return DosText({std::string(60, '-'),
                  " * ERROR " + std::to_string(errorCode) + " 03-07-1992 at " + time});
}

std::string DoorTest::Row(int row) const {
  std::string text = console.screen().rowText(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace zarvo
