#pragma once
// What the game knows during one caller's visit: the settings of ZARVO.DAT,
// the visit's own progress and the last player. Never stored as a whole.
#include <array>
#include <cstdint>
#include <string>

#include "door/door.h"
#include "game/league_game.h"

namespace zarvo {

struct GameSettings {
  std::array<std::int16_t, 3> combination{};
  std::string contents;
  std::string stethoscopeSetting;
  std::string scramblerSetting;  // upper-cased as read
  std::int16_t alarmLimit = 0;

  bool StethoscopeWorks() const { return stethoscopeSetting == "Y" || stethoscopeSetting == "y"; }
  bool ScramblerOn() const { return scramblerSetting == "Y"; }
};

struct PlayerVisit {
  int attemptCount = 0;
  std::array<std::string, 3> dialEntries{"None...", "None...", "None..."};
  std::string resultText = "Failed to OPEN The Zarvo!";
  std::string stethoscopeText;
  std::string scramblerText;
};

// One visit: the door it runs in and everything the game screens draw from.
struct Game {
  Door& door;
  GameSettings settings;
  PlayerVisit visit;
  std::string lastPlayer;
  // The league safe played in place of this board's own, when there is one.
  std::optional<LeagueSafe> league;
};

// Local test mode: the visit changes no file.
inline bool InLocalTestMode(const Door& door) { return door.call.localMode; }

}  // namespace zarvo
