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
  config.dropFileType = lines[0];
  config.dropFileDir = lines[1];
  config.boardName = lines[2];
  config.sysopFirstName = lines[3];
  config.sysopLastName = lines[4];
  config.lockedRate = lines[5];
  config.sysopWinFg = static_cast<int>(LeadingNumber(lines[6]));
  config.sysopWinBg = static_cast<int>(LeadingNumber(lines[7]));
  if (!logDirectory) config.logDir = lines[8];
  config.asciiBulletinPath = lines[9];
  config.ansiBulletinPath = lines[10];
  config.timeoutMinutes = lines[11];
  if (LeadingNumber(config.timeoutMinutes) > kLongestTimeout)
    config.timeoutMinutes = std::to_string(kLongestTimeout);
}

}  // namespace zarvo
