#pragma once
// A new door directory in one step (`zarvocfg --init DIR`): DOOR.CFG, a
// ZARVO.DAT with a fresh combination, ZARVO.SYS, LASTPLAY.DAT, an empty
// LOCKOUT.LST, and `zarvo.sh`, the launcher every BBS can start. A file that
// is there already, in any case of its name, is kept as it is.
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/dos_files.h"

namespace zarvo {

struct DoorDirectoryRequest {
  const FileSystem& system;
  std::string directory;
  // Where the sysop's answers to the DOOR.CFG questions come from, or null
  // to take every default without asking.
  std::istream* answers = nullptr;
  // One number of a combination, 1 to 99.
  std::function<int()> drawNumber;
  // The installed programs, as absolute paths: the door, which the launcher
  // `zarvo.sh` runs, and this editor.
  std::string doorProgram = "zarvo30";
  std::string editorProgram = "zarvocfg";
};

// Lays the directory out and tells `out` what it did and what to point the
// BBS at. Returns false, after a line on `err`, when a file or the directory
// cannot be made; the files made until then are whole.
bool LayOutDoorDirectory(const DoorDirectoryRequest& request, std::ostream& out, std::ostream& err);

// The launcher of a door directory: starts `doorProgram` in `directory`
// with the caller's terminal found out (ZARVO_TERMINAL=auto) unless the BBS
// set it, passing every argument on.
std::string LauncherScript(const std::string& directory, const std::string& doorProgram);

// Numbers from the system's random source.
int DrawRandomNumber();

}  // namespace zarvo
