#pragma once
// LEAGUE.CFG as the editor handles it: the table of its settings (a
// keyword line each, the key shown masked), with a hub's member lines kept
// as they are; and the file that `zarvocfg --init --league` writes.
#include <iosfwd>
#include <string>

#include "editor/settings_file.h"
#include "platform/file_system.h"

namespace zarvo {

const SettingsFile& LeagueSettingsFile();

// LEAGUE.CFG in `directory` for a board of a league, with a fresh key, when
// there is none yet (a file there is kept as it is); tells `out` what to set
// and the line to send the hub's sysop. False, after a line on `err`, when
// it cannot be written.
bool WriteNewLeagueFile(const FileSystem& system, const std::string& directory, std::ostream& out,
                        std::ostream& err);

}  // namespace zarvo
