#include "game/game_files.h"

#include "game/number_reading.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

constexpr const char* kSettingsFile = "ZARVO.DAT";
constexpr const char* kSafeStateFile = "ZARVO.SYS";
constexpr const char* kLastPlayerFile = "LASTPLAY.DAT";

// A combination number outside the dial counts as 1.
std::int16_t OnTheDial(std::int16_t number) {
  if (number < 1) number = 1;
  if (number > 99) number = 1;
  return number;
}

}  // namespace

std::string ReadSafeState(const DosFiles& files) {
  return UpperCase(files.readLines(kSafeStateFile, 1)[0]);
}

std::vector<std::string> ReadSettingsLines(const DosFiles& files) { return files.readLines(kSettingsFile, kSettingsLines); }

GameSettings ReadGameSettings(const DosFiles& files) { return SettingsFromLines(ReadSettingsLines(files)); }

GameSettings SettingsFromLines(const std::vector<std::string>& lines) {
  GameSettings settings;
  for (int i = 0; i < 3; ++i) settings.combination[i] = ReadWholeNumber(lines[i]);
  settings.contents = lines[3];
  settings.stethoscopeSetting = lines[4];
  settings.scramblerSetting = UpperCase(lines[5]);
  settings.alarmLimit = ReadWholeNumber(lines[6]);
  for (auto& number : settings.combination) number = OnTheDial(number);
  return settings;
}

// A file of an earlier version, or one planted, may hold a caller's
// controls: they are shown as nothing but text.
std::string ReadLastPlayer(const DosFiles& files) {
  return PrintableText(files.readLines(kLastPlayerFile, 1)[0]);
}

bool ClaimChampion(const DosFiles& files) {
  const auto lock = files.lockDirectoryOf(kSafeStateFile);
  if (ReadSafeState(files) == "OPEN") return false;
  files.replace(kSafeStateFile, {"OPEN"});
  return true;
}

void MarkSafeClosed(const DosFiles& files) {
  const auto lock = files.lockDirectoryOf(kSafeStateFile);
  files.replace(kSafeStateFile, {"CLOSED"});
}

void StoreLastPlayer(const DosFiles& files, const std::string& callerName) {
  files.replace(kLastPlayerFile, {callerName});
}

}  // namespace zarvo
