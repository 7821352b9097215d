#pragma once
// What the game knows during one caller's visit: the settings of ZARVO.DAT,
// the visit's own progress and the last player. Never stored as a whole.
#include <array>
#include <cstdint>
#include <string>

#include "door/door.h"

namespace zarvo {

struct GameSettings {
  std::array<std::int16_t, 3> Combination{};
  std::string Contents;
  std::string StethoscopeSetting;
  std::string ScramblerSetting;  // upper-cased as read
  std::int16_t AlarmLimit = 0;

  bool StethoscopeWorks() const { return StethoscopeSetting == "Y" || StethoscopeSetting == "y"; }
  bool ScramblerOn() const { return ScramblerSetting == "Y"; }
};

struct PlayerVisit {
  int AttemptCount = 0;
  std::array<std::string, 3> DialEntries{"None...", "None...", "None..."};
  std::string ResultText = "Failed to OPEN The Zarvo!";
  std::string StethoscopeText;
  std::string ScramblerText;
};

// One visit: the door it runs in and everything the game screens draw from.
struct Game {
  Door& door;
  GameSettings settings;
  PlayerVisit visit;
  std::string LastPlayer;
};

// Local test mode: the visit changes no file.
inline bool InLocalTestMode(const Door& door) { return door.call.localMode; }

}  // namespace zarvo
