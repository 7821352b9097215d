#pragma once
// A new door directory in one step (`zarvocfg --init DIR`): DOOR.CFG, a
// ZARVO.DAT with a fresh combination, ZARVO.SYS, LASTPLAY.DAT and an empty
// LOCKOUT.LST. A file that is there already, in any case of its name, is
// kept as it is.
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
  // How the BBS is to start the door: the door's program.
  std::string doorProgram = "zarvo30";
};

// Lays the directory out and tells `out` what it did and what to point the
// BBS at. Returns false, after a line on `err`, when a file or the directory
// cannot be made; the files made until then are whole.
bool LayOutDoorDirectory(const DoorDirectoryRequest& request, std::ostream& out, std::ostream& err);

// Numbers from the system's random source.
int DrawRandomNumber();

}  // namespace zarvo
