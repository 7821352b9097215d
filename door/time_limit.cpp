// The caller's time: the door's clock, the sysop's minute keys, the three
// warnings of the last minutes and the end of the time.
#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {
constexpr long kWarningSeconds = 180;
}  // namespace

// Counted from the midnight that began the call's first day, so that a call
// across midnight keeps its times increasing and its limits in reach.
long Door::SecondsOfDay() { return static_cast<long>(CallSeconds()); }

double Door::CallSeconds() {
  ClockReading now = console_.readClock();
  return static_cast<double>(DayNumber(now) - startDay_) * kSecondsPerDay + now.secondsOfDay;
}

int Door::MinutesLeft() {
  long left = call.callEndSec - SecondsOfDay();
  return static_cast<int>(left >= 0 ? left / 60 : -((-left + 59) / 60));
}

// Whole minutes left count down as the seconds left fall below 60 * n; the
// minutes over the time count up as they pass 60 * n + 1.
long Door::SecondsUntilMinutesChange(long second) {
  long left = call.callEndSec - second;
  return left >= 0 ? left % 60 + 1 : 60 - (-left - 1) % 60;
}

void Door::AddMinute() {
  call.callEndSec += 60;
  ShowTimeLeft();
}

void Door::RemoveMinute() {
  call.callEndSec -= 60;
  ShowTimeLeft();
}

void Door::CheckTimeLimit() {
  if (SecondsOfDay() <= call.callEndSec) return;
  Say(Colour::kWhite, "");
  ShowNotice("* Time Limit Exceeded *");
  console_.tellWatchers("the caller's time ran out");
  PlainExit();
}

void Door::WarnTimeLeft() {
  if (SecondsOfDay() <= call.callEndSec - kWarningSeconds) return;
  int minutes = MinutesLeft();
  if (minutes == output_.lastWarnedMinutes) return;
  std::string warning = "   You have" + NumberText(minutes) + " minutes remaining!";
  PrintLocalLine(warning);
  output_.lastWarnedMinutes = minutes;
  PortSend(warning + "\n");
  PortSend("\a");
  Emit();
}

}  // namespace zarvo
