// The call set-up: the drop file read into the call record, local test mode,
// the caller's line, the sysop keys, the caller's time and the lock-out list.
#include "door/door.h"
#include "dropfiles/drop_files.h"
#include "platform/text_values.h"

namespace zarvo {

std::string Door::DropFileName(const std::string& fileName) {
  if (!dropFilePath) return config.dropFileDir + fileName;
  const std::string& path = *dropFilePath;
  if (!files_.system().isDirectory(files_.resolve(path))) return path;
  return DirectoryPrefix(path) + fileName;
}

void Door::ReadDropFile(const DropFileFormat& format) {
  static_cast<DropFileRecord&>(call) =
      format.parse(files_.readLines(DropFileName(format.fileName), format.linesNeeded));
  // The caller chose these at sign-up: they reach other callers and files.
  call.callerName = PrintableText(call.callerName);
  call.callerCity = PrintableText(call.callerCity);
  call.displayBaud = call.callerSpeed.text;
}

void Door::StartCall() {
  if (call.line == CallLine::kLocal || call.commandWord == "LOCAL") {
    call.localMode = true;
    call.minutesLeft = 90;
    call.callerSpeed = LineSpeed("19200");
    call.line = CallLine::kLocal;
    call.callerName = "Local Test Mode";
    call.displayBaud = "0";
  }
  call.portSpeed = UpperCase(config.lockedRate) == "NO" ? call.callerSpeed : LineSpeed(config.lockedRate);
  SetupGraphicsColours();
  screen().setWindow(kWindowTop, kWindowBottom);
  if (!call.localMode) OpenModemPort();
  SetUpCallerTerminal();
  keysIntercepted_ = true;
  call.callEndSec = SecondsOfDay() + call.minutesLeft * 60 - 60;
  call.statusKeysText = "  F2=BBS F3=L/O F7=Chat F10=DOS \x18/\x19=Time";
  // With no terminal of its own the sysop's screen and keys are reached
  // through zarvo30 --watch.
  if (!call.localMode && !console_.hasTerminal())
    console_.offerToWatchers([this] {
      watch::CallSummary summary;
      summary.node = call.nodeNumber;
      summary.caller = call.callerName;
      summary.minutesLeft = MinutesLeft();
      return summary;
    });
  CheckLockOut();
  enterGame_(*this);
  // The game ends every visit through an exit; should it ever come back, the
  // caller still goes home.
  PlainExit();
}

void Door::CheckLockOut() {
  bool lockedOut = false;
  // Both sides upper-cased: today's BBSes give names in mixed case
  // ("John Doe"), and F3 lists the name as given, which must refuse it. A
  // listed name is made printable as the caller's is, so one that F3 stored
  // with control bytes before they were cleaned still refuses that caller.
  const std::string caller = UpperCase(call.callerName);
  files_.forEachLine("LOCKOUT.LST", [&](const std::string& line) {
    lockedOut = UpperCase(PrintableText(line)) == caller;
    return !lockedOut;
  });
  if (lockedOut) LockedOutExit();
}

}  // namespace zarvo
