#pragma once
// Whole calls of the door played in-process: an installation in a temporary
// directory, a caller on a fake line, and the caller's bytes split by screen.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "door/door.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_link.h"
#include "platform/random_source.h"
#include "tests/support/temp_dir.h"

namespace zarvo {

// A door directory holding DOOR.CFG, an empty LOCKOUT.LST and the game
// files: combination 12 34 56, "Gold Bars", stethoscope on, scrambler off,
// alarm at 3 attempts, the safe closed, "EARLIER CALLER" as last player.
class Installation {
 public:
  Installation();
  void setSettings(const std::vector<std::string>& zarvoDat) const {
    dir.writeLines("ZARVO.DAT", zarvoDat);
  }
  TempDir dir;
};

struct Caller {
  std::string name = "JOHN DOE";
  std::string city = "SPRINGFIELD";
  std::string minutes = "30";
  std::string graphics = "GR";  // DOOR.SYS line 20: "GR" ANSI, "NG" plain
  std::string port = "COM1:";
};

// One run of the door on the installation for one caller.
class Call {
 public:
  // The clock starts at `start` (10:00:00 on 03-07-1992 unless given).
  explicit Call(const Installation& installation, Caller caller = {},
                ClockReading start = ClockReading{1992, 3, 7, 36000.0});
  ~Call();
  // Feeds what the caller types (all of it waiting at once) and runs the
  // door to its exit; returns the exit status.
  int play(const std::string& typed, const std::string& commandTail = "");
  // What the caller received, one piece per screen: each starts at the form
  // feed of its clear (the piece before the first one is dropped).
  std::vector<std::string> screens() const;

  FakeConsole console;
  FakeLink link;
  // Where the scrambler draws from: the system's source unless a test fixes it.
  RandomSource* random;
  // The installation's ZARVO_TERMINAL.
  TerminalSetting terminal = TerminalSetting::kCp437;

 private:
  const Installation& installation_;
  FakeLinkOpener opener_{link};
  DosFiles files_;
};

// A caller whose drop file asks for the graphics (ANSI or plain).
Caller CallerWith(Graphics graphics);
// Names the graphics in parameterised test names.
std::string GraphicsName(const ::testing::TestParamInfo<Graphics>& info);

// A screen from tests/game/golden/<name>.txt as the caller receives it. The
// file is UTF-8 with LF line ends; {FF} stands for the form feed and {W},
// {Y}, {C}, {B}, {R}, {WB}, {WR} for the colour sequences (dropped in plain
// mode). Lines become CR LF, text becomes code page 437.
std::string Golden(const std::string& name, Graphics graphics);

// Text converted by the C library (iconv names, "CP437", "UTF-8"),
// independent of the door's own table.
std::string Convert(const std::string& text, const char* from, const char* to);

// Byte-exact comparison of a received screen with a golden one; a mismatch
// names the first line that differs, shown in UTF-8 with ESC as "^[".
::testing::AssertionResult SameScreen(const std::string& received, const std::string& golden);

}  // namespace zarvo
