// The sysop's logs in the log directory: the door log of calls and their
// ends, and the log of refused visits.
#include "door/door.h"

namespace zarvo {

namespace {
const std::string kLogRule(75, '-');
}  // namespace

void Door::AppendLog(const std::string& name, const std::vector<std::string>& lines) {
  files_.append(config.logDir + name, lines);
}

std::string Door::TimeOfDay() { return FormatTime(console_.readClock()); }

void Door::LogCallStart() {
  if (call.localMode) return;
  ClockReading now = console_.readClock();
  AppendLog("door.log",
            {kLogRule, " * " + call.callerName, " * Calling from...........: " + call.callerCity,
             " * Name of Door...........: " + shown.doorName,
             " * Entered on.............: " + FormatDate(now),
             " * Time entered...........: " + FormatTime(now),
             " * Baud rate..............: " + call.displayBaud});
}

void Door::LogNormalExit() {
  if (call.localMode) return;
  AppendLog("door.log", {" * Normal door exit.......: " + TimeOfDay()});
}

void Door::LogLostCarrier() {
  AppendLog("door.log", {" *** Lost Carrier! ***....: " + TimeOfDay()});
}

void Door::LockedOutExit() {
  ClearScreen();
  AppendLog("lockout.log",
            {kLogRule, " * " + call.callerName + " - Previously locked out of door...",
             " * Lock out message sent..: " + TimeOfDay()});
  ShowLockOutMessage();
  console_.tellWatchers("the caller is locked out of the door");
  PlainExit();
}

}  // namespace zarvo
