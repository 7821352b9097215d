#include "door/door_settings.h"

#include <string_view>

#include "door/command_line.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

// The settings of one text each, by their variable's name. A drive's
// variable is the prefix with its letter after it.
struct NamedField {
  std::string_view name;
  std::string DoorSettings::*field;
};
constexpr NamedField kNamedFields[] = {
    {"ZARVO_COM1", &DoorSettings::com1},
    {"ZARVO_COM2", &DoorSettings::com2},
    {"ZARVO_TERMINAL", &DoorSettings::terminal},
};
constexpr std::string_view kDrivePrefix = "ZARVO_DRIVE_";

// An environment keeps upper and lower case apart: only ZARVO_DRIVE_C
// names drive C.
bool IsDriveName(const std::string& name) {
  return name.size() == kDrivePrefix.size() + 1 && name.starts_with(kDrivePrefix) && name.back() >= 'A' &&
         name.back() <= 'Z';
}

}  // namespace

bool DoorSettings::set(const std::string& name, const std::string& value) {
  for (const NamedField& named : kNamedFields) {
    if (name != named.name) continue;
    this->*named.field = value;
    return true;
  }
  if (!IsDriveName(name)) return false;
  if (value.empty()) {
    drives.erase(name.back());
  } else {
    drives[name.back()] = value;
  }
  return true;
}

std::optional<std::string> DoorSettings::drive(char letter) const {
  auto found = drives.find(UpperCase(std::string(1, letter))[0]);
  if (found == drives.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> DoorSettings::environment() const {
  std::vector<std::string> entries;
  for (const NamedField& named : kNamedFields)
    if (!(this->*named.field).empty()) entries.push_back(std::string(named.name) + "=" + this->*named.field);
  for (const auto& [letter, directory] : drives)
    entries.push_back(std::string(kDrivePrefix) + letter + "=" + directory);
  return entries;
}

DoorSettings ReadDoorSettings(const NamedSettings& environment, const CommandLine& line) {
  DoorSettings settings;
  for (const NamedSettings* source : {&environment, &line.settings})
    for (const auto& [name, value] : *source) settings.set(name, value);
  settings.dropFile = line.dropFile;
  settings.logDir = line.logDir;
  settings.rawSocket = line.rawSocket;
  for (const auto& [name, value] : environment)
    for (std::string_view relaying : kRelayingBbsVariables)
      if (name == relaying) settings.rawSocket = true;
  return settings;
}

}  // namespace zarvo
