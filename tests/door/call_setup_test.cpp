// The call set-up: local test mode, the port and its speed, the caller's
// time, the key legend and the lock-out list.
#include "tests/door/door_fixture.h"

namespace zarvo {
namespace {

using CallSetupTest = DoorTest;

TEST_F(CallSetupTest, PortZeroInTheDropFileIsLocalTestMode) {
  DoorSysCaller caller;
  caller.port = "COM0:";
  caller.city = "HOMETOWN";
  dir.writeLines("DOOR.SYS", DoorSysLines(caller));
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(door.call.localMode);
  // The drop file's line decides it; the command word stays as given.
  EXPECT_EQ(door.call.line, CallLine::kLocal);
  EXPECT_EQ(door.call.commandWord, "");
  EXPECT_EQ(door.call.callerName, "Local Test Mode");
  EXPECT_EQ(door.call.callerCity, "HOMETOWN");
  EXPECT_EQ(door.call.minutesLeft, 90);
  EXPECT_EQ(door.call.callerSpeed, LineSpeed("19200"));
  EXPECT_EQ(door.call.displayBaud, "0");
  EXPECT_EQ(door.call.callEndSec, 36000 + 89 * 60);
  EXPECT_EQ(opener.opened, 0);
  EXPECT_EQ(link.dtrRaised, 0);
}

TEST_F(CallSetupTest, EachSerialPortOpensByItsNumber) {
  for (auto [text, port] : std::vector<std::pair<std::string, int>>{{"COM1:", 1}, {"COM2:", 2}}) {
    DoorSysCaller caller;
    caller.port = text;
    dir.writeLines("DOOR.SYS", DoorSysLines(caller));
    FakeConsole pc;
    Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
    EXPECT_EQ(run.Run(""), 0);
    EXPECT_EQ(opener.openedPort, port);
  }
}

TEST_F(CallSetupTest, LockedRateOrTheCallersSpeedOpensThePort) {
  struct Case {
    std::string lockedRate, callerBaud, portSpeed;
  };
  for (const Case& c : std::vector<Case>{{"19200", "2400", "19200"},
                                         {"No", "9600", "9600"},
                                         {"NO", "", ""},
                                         {"NONE", "2400", "NONE"}}) {
    SCOPED_TRACE(c.lockedRate);
    auto config = DefaultConfig();
    config[5] = c.lockedRate;
    dir.writeLines("DOOR.CFG", config);
    DoorSysCaller caller;
    caller.baud = c.callerBaud;
    dir.writeLines("DOOR.SYS", DoorSysLines(caller));
    FakeConsole pc;
    Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
    EXPECT_EQ(run.Run(""), 0);
    EXPECT_EQ(opener.openedSpeed.text, c.portSpeed);
    EXPECT_EQ(run.call.displayBaud, c.callerBaud);
  }
}

TEST_F(CallSetupTest, PortThatIsNoneOfTheTwoOrDoesNotOpenEndsInTheTrap) {
  DoorSysCaller caller;
  caller.port = "COM3:";
  dir.writeLines("DOOR.SYS", DoorSysLines(caller));
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kDeviceUnavailable));
  EXPECT_EQ(opener.opened, 0);

  dir.remove("door.err");
  dir.writeLines("DOOR.SYS", DoorSysLines({}));
  opener.failWith = error_code::kDeviceUnavailable;
  FakeConsole pc;
  Door run(pc, opener, files, [](Door& d) { d.ExitToBbs(); });
  EXPECT_EQ(run.Run(""), 1);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kDeviceUnavailable));
}

TEST_F(CallSetupTest, CallersTimeEndsOneMinuteEarlyAndTheLegendIsFortyCharacters) {
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(door.call.callEndSec, 10 * 3600 + 29 * 60);
  EXPECT_EQ(door.call.statusKeysText, "  F2=BBS F3=L/O F7=Chat F10=DOS \x18/\x19=Time");
  EXPECT_EQ(door.call.statusKeysText.size(), 40u);
}

TEST_F(CallSetupTest, MinutesThatAreNoNumberLeaveTheCallerNoTime) {
  DoorSysCaller caller;
  caller.minutes = "lots";
  dir.writeLines("DOOR.SYS", DoorSysLines(caller));
  game = [](Door& d) {
    d.Emit();
    ADD_FAILURE() << "the first output should have ended the call";
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(link.sent, "\r\n" + kWhite + "* Time Limit Exceeded *\r");
}

TEST_F(CallSetupTest, GraphicsChoiceFillsTheColourTable) {
  for (auto [graphics, sent] : std::vector<std::pair<std::string, std::string>>{
           {"GR", kYellow + "x"}, {"NG", "x"}, {"??", "x"}}) {
    SCOPED_TRACE(graphics);
    DoorSysCaller caller;
    caller.graphics = graphics;
    dir.writeLines("DOOR.SYS", DoorSysLines(caller));
    link.takeSent();
    game = [](Door& d) {
      d.Say(Colour::kYellow, "x");
      throw ProgramExit{0};
    };
    FakeConsole pc;
    Door run(pc, opener, files, [this](Door& d) { game(d); });
    run.Run("");
    EXPECT_EQ(link.sent, sent);
  }
}

TEST_F(CallSetupTest, LockOutListMatchesTheNameWithoutRegardToCase) {
  struct Case {
    std::string listed, caller;
    bool refused;
  };
  for (const Case& c : std::vector<Case>{{"john doe", "JOHN DOE", true},
                                         {"JOHN DOE", "JOHN DOE", true},
                                         {"John Doe", "John Doe", true},
                                         {"JOHN DOE", "John Doe", true},
                                         {"JOHN DOE ", "JOHN DOE", false},
                                         // Listed with a control byte, as F3 stored it before names
                                         // were cleaned: the cleaned name still matches.
                                         {"JOHN\x1b[2JDOE", "JOHN\x1b[2JDOE", true},
                                         {"", "JOHN", false}}) {
    SCOPED_TRACE(c.listed + " / " + c.caller);
    dir.remove("lockout.log");
    dir.writeLines("LOCKOUT.LST", {"SOMEONE ELSE", c.listed, "LAST"});
    DoorSysCaller caller;
    caller.name = c.caller;
    dir.writeLines("DOOR.SYS", DoorSysLines(caller));
    bool played = false;
    FakeConsole pc;
    Door run(pc, opener, files, [&](Door& d) {
      played = true;
      d.ExitToBbs();
    });
    EXPECT_EQ(run.Run(""), 0);
    EXPECT_EQ(played, !c.refused);
    EXPECT_EQ(dir.exists("lockout.log"), c.refused);
  }
}

TEST_F(CallSetupTest, LockOutListMustExist) {
  dir.remove("LOCKOUT.LST");
  bool played = false;
  game = [&](Door&) { played = true; };
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(played);
  EXPECT_EQ(dir.read("door.err"), ErrorRecord(error_code::kFileNotFound));
  EXPECT_EQ(link.dtrRaised, 1);
}

}  // namespace
}  // namespace zarvo
