#pragma once
// What the fuzz targets share: an installation in a temporary directory,
// laid out afresh for every input, and the door on the fake platform.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "door/door.h"
#include "platform/dos_files.h"

namespace zarvo {

// The fuzzer's input as bytes of a string.
std::string InputBytes(const std::uint8_t* data, std::size_t size);

// A door directory that holds everything a remote call needs: DOOR.CFG with
// the logs, the bulletins and DOOR.SYS in the same directory, a caller
// "JOHN DOE" on COM1, the game's three files and an empty LOCKOUT.LST.
class FuzzInstallation {
 public:
  FuzzInstallation();
  ~FuzzInstallation();
  FuzzInstallation(const FuzzInstallation&) = delete;
  FuzzInstallation& operator=(const FuzzInstallation&) = delete;

  // Every file back as above; logs and bulletins gone.
  void layOut() const;
  void write(const std::string& name, const std::string& bytes) const;
  DosFiles& files() { return files_; }

 private:
  std::string path_;
  DosFiles files_;
};

// The one installation of this fuzzing process, laid out afresh.
FuzzInstallation& FreshInstallation();

// Writes `bytes` as the file `name` of an installation and hands a door
// to `read`, which reads the file; a failure of the door's own kind (a
// RunError, which the fatal-error trap would take) is a planned outcome.
void ReadFuzzedFile(const std::string& name, const std::string& bytes,
                    const std::function<void(Door&)>& read);

// Plays a whole call on a fresh installation: the caller's bytes arrive on
// COM1, a piece at each 0xFF one second after the last, then the caller
// hangs up. Returns the exit status of the run.
int PlayFuzzedCall(const std::string& callerBytes, GameEntry game);

}  // namespace zarvo
