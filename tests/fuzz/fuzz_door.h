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
// the drop file (of the type given), the logs and the bulletins in the same
// directory; a drop file of every format for "JOHN DOE" on COM1, the game's three
// files and an empty LOCKOUT.LST.
class FuzzInstallation {
 public:
  FuzzInstallation();
  ~FuzzInstallation();
  FuzzInstallation(const FuzzInstallation&) = delete;
  FuzzInstallation& operator=(const FuzzInstallation&) = delete;

  // Every file back as above; logs and bulletins gone.
  void layOut(const std::string& dropFileType) const;
  void write(const std::string& name, const std::string& bytes) const;
  DosFiles& files() { return files_; }

 private:
  std::string path_;
  DosFiles files_;
};

// The one installation of this fuzzing process, laid out afresh.
FuzzInstallation& FreshInstallation(const std::string& dropFileType = "1");

// Writes `bytes` as the file `name` and hands the files to `read`; a failure
// of the door's own kind (a RunError, which the fatal-error trap takes) is a
// planned outcome.
void ReadFuzzedFile(const std::string& name, const std::string& bytes,
                    const std::function<void(const DosFiles&)>& read);

// Runs the door on `commandTail` in the installation as it stands, with
// `game` as the game: the caller's bytes arrive on COM1, a piece at each 0xFF
// one second after the last, then the caller hangs up. Aborts unless the run
// ends in one of its planned ways (status 0) or, when `mayFail`, in the
// fatal-error trap (status 1).
void PlayFuzzedCall(FuzzInstallation& installation, const std::string& callerBytes, GameEntry game,
                    const std::string& commandTail = "", bool mayFail = false);

// The game of a run that fuzzes the start-up: back to the board at once.
void BackToTheBoard(Door& door);

// The drop file of the format that DOOR.CFG line 1 names by `configValue`,
// as any bytes at the start of a remote call: the call goes on or ends in
// the fatal-error trap.
void FuzzDropFile(const char* configValue, const std::string& bytes);

}  // namespace zarvo
