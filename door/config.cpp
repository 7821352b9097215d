// DOOR.CFG: the sysop's twelve lines of installation settings.
#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {
constexpr std::size_t kConfigLines = 12;
constexpr long kLongestTimeout = 5;
}  // namespace

void Door::LoadConfig() {
  std::vector<std::string> lines = files_.readLines("DOOR.CFG", kConfigLines);
  dropFileType = lines[0];
  dropFileDir = lines[1];
  boardName = lines[2];
  sysopFirstName = lines[3];
  sysopLastName = lines[4];
  lockedRate = lines[5];
  sysopWinFg = static_cast<int>(LeadingNumber(lines[6]));
  sysopWinBg = static_cast<int>(LeadingNumber(lines[7]));
  logDir = lines[8];
  asciiBulletinPath = lines[9];
  ansiBulletinPath = lines[10];
  timeoutMinutes = lines[11];
  if (LeadingNumber(timeoutMinutes) > kLongestTimeout) timeoutMinutes = std::to_string(kLongestTimeout);
}

}  // namespace zarvo
