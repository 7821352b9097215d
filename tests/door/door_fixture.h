#pragma once
// A door run in-process: an installation in a temporary directory, the
// sysop's PC and the caller's line faked, and a small game in place of the
// real one that the test writes as a lambda.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "door/door.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_link.h"
#include "platform/run_error.h"
#include "platform/unix/real_files.h"
#include "tests/support/temp_dir.h"

namespace zarvo {

// DOOR.CFG lines: DOOR.SYS in the door's directory, logs there too, the
// sysop lines 15 on 1, a five-minute keyboard timeout.
std::vector<std::string> DefaultConfig();

struct DoorSysCaller {
  std::string port = "COM1:";
  std::string baud = "2400";
  std::string name = "JOHN DOE";
  std::string city = "SPRINGFIELD";
  std::string minutes = "30";
  std::string graphics = "GR";
};
std::vector<std::string> DoorSysLines(const DoorSysCaller& caller);

// Bytes as a DOS text file holds them: each line ended by CR LF.
std::string DosText(const std::vector<std::string>& lines);

// ANSI colour sequences the caller receives.
inline const std::string kWhite = "\x1b[1;37;40m";
inline const std::string kYellow = "\x1b[1;33;40m";
inline const std::string kCyan = "\x1b[1;36;40m";

class DoorTest : public ::testing::Test {
 protected:
  DoorTest();

  // Runs the door on the command tail with `game` as the game; returns the
  // exit status.
  int Run(const std::string& commandTail = "");

  // The door.err record for an error number at a clock reading "hh:mm:ss".
  static std::string ErrorRecord(int errorCode, const std::string& time = "10:00:00");
  // A local screen row without its trailing blanks.
  std::string Row(int row) const;

  TempDir dir;
  FakeConsole console;
  FakeLink link;
  FakeLinkOpener opener{link};
  DosFiles files{SystemFileSystem(), dir.path()};
  // The game: by default back to the BBS at once.
  GameEntry game = [](Door& d) { d.ExitToBbs(); };
  int resets = 0;
  Door door{console, opener, files, [this](Door& d) { game(d); }, [this](Door&) { ++resets; }};
};

}  // namespace zarvo
