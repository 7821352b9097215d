#pragma once
// The game's three files in the door's directory: ZARVO.DAT (settings, read
// only), ZARVO.SYS (whether the safe is open) and LASTPLAY.DAT (the last
// caller who left without opening it). Read failures throw RunError.
#include <cstddef>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/dos_files.h"

namespace zarvo {

// The first line of ZARVO.SYS, upper-cased; "OPEN" means the safe is open.
std::string ReadSafeState(const DosFiles& files);
// The lines of ZARVO.DAT as they stand (a league round's safe is made of them).
constexpr std::size_t kSettingsLines = 7;
std::vector<std::string> ReadSettingsLines(const DosFiles& files);
// The seven lines of ZARVO.DAT, with the combination brought into 1 to 99.
GameSettings ReadGameSettings(const DosFiles& files);
// The same of seven lines read elsewhere (a league round's safe).
GameSettings SettingsFromLines(const std::vector<std::string>& lines);
// The first line of LASTPLAY.DAT.
std::string ReadLastPlayer(const DosFiles& files);

// Marks the safe open unless it is open already, deciding under the lock of
// the door's directory that every node takes: of callers who open the same
// safe at once, one is the champion. True for that one.
bool ClaimChampion(const DosFiles& files);
// The sysop's reset, under the same lock.
void MarkSafeClosed(const DosFiles& files);
void StoreLastPlayer(const DosFiles& files, const std::string& callerName);

}  // namespace zarvo
