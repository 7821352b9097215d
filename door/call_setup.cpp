// The call set-up: the drop file read into the call record, local test mode,
// the caller's line, the sysop keys, the caller's time and the lock-out list.
#include "door/door.h"
#include "door/drop_files.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

void TakeRecord(Door& door, const DropFileRecord& record) {
  door.portNumber = record.portNumber;
  door.callerName = record.callerName;
  door.callerCity = record.callerCity;
  door.minutesLeftText = record.minutesLeftText;
  door.callerBaud = record.callerBaud;
  door.displayBaud = record.callerBaud;
  door.graphicsMode = record.graphicsMode;
  door.handedLine = record.handedLine;
}

}  // namespace

std::string Door::DropFileName(const std::string& fileName) {
  if (!dropFilePath) return dropFileDir + fileName;
  const std::string& path = *dropFilePath;
  if (!files_.system().isDirectory(files_.resolve(path))) return path;
  return path.ends_with('/') || path.ends_with('\\') ? path + fileName : path + "/" + fileName;
}

void Door::ReadDoorSys() {
  TakeRecord(*this, ParseDoorSys(files_.readLines(DropFileName("door.sys"), kDoorSysLines)));
}

void Door::ReadDorinfo() {
  TakeRecord(*this, ParseDorinfo(files_.readLines(DropFileName("dorinfo1.def"), kDorinfoLines)));
}

void Door::ReadCallinfo() {
  TakeRecord(*this, ParseCallinfo(files_.readLines(DropFileName("callinfo.bbs"), kCallinfoLines)));
}

void Door::ReadDoor32Sys() {
  TakeRecord(*this, ParseDoor32Sys(files_.readLines(DropFileName("door32.sys"), kDoor32SysLines)));
}

void Door::StartCall() {
  if (portNumber == "0") commandWord = "LOCAL";
  if (commandWord == "LOCAL") {
    localMode = true;
    minutesLeftText = "90";
    callerBaud = "19200";
    portNumber = "0";
    callerName = "Local Test Mode";
    displayBaud = "0";
  }
  if (portNumber == "1") {
    mcrPort = 0x3FC;
    msrPort = 0x3FE;
  } else if (portNumber == "2") {
    mcrPort = 0x2FC;
    msrPort = 0x2FE;
  }
  portSpeed = UpperCase(lockedRate) == "NO" ? callerBaud : lockedRate;
  SetupGraphicsColours();
  screen().setWindow(kWindowTop, kWindowBottom);
  if (portNumber != "0") OpenModemPort();
  keysIntercepted_ = true;
  localErase = "\x1d \x1d";
  remoteErase = "\b \b";
  callEndSec = SecondsOfDay() + LeadingNumber(minutesLeftText) * 60 - 60;
  statusKeysText = "  F2=BBS F3=L/O F7=Chat F10=DOS \x18/\x19=Time";
  CheckLockOut();
  enterGame_(*this);
  // The game ends every visit through an exit; should it ever come back, the
  // caller still goes home.
  PlainExit();
}

void Door::CheckLockOut() {
  bool lockedOut = false;
  files_.forEachLine("LOCKOUT.LST", [&](const std::string& line) {
    lockedOut = UpperCase(line) == callerName;
    return !lockedOut;
  });
  if (lockedOut) LockedOutExit();
}

}  // namespace zarvo
