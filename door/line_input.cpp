// The one way the door and the game read an answer: a line from either
// keyboard, echoed to both screens, with ";" stacking and the keyboard
// timeout.
#include <algorithm>

#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {
constexpr std::size_t kLongestLine = 255;
// With nothing due, a wait is only bounded (keys and the line end it).
constexpr long kLongestWait = 3600;
}  // namespace

const std::string& Door::ReadLine() {
  output_.noLineEnd = true;
  Emit();
  output_.inputLine.clear();
  output_.lineCount = 0;
  // A ReadLine run by the More prompt inside this one keeps its own deadline.
  bool outerReading = readingLine_;
  long outerDeadline = inputDeadline_;
  readingLine_ = true;
  inputDeadline_ = SecondsOfDay() + LeadingNumber(config.timeoutMinutes) * 60;
  for (;;) {
    if (SecondsOfDay() > inputDeadline_) KeyboardTimeout();
    PcKey key;
    if (!output_.typeAhead.empty()) {
      key = output_.typeAhead.substr(0, 1);
      output_.typeAhead.erase(0, 1);
    } else {
      CheckCarrier();
      key = TakeLocalKey();
      if (key.empty() && !call.localMode) key = TakeCallerKey();
    }
    if (key.empty()) {
      // A sysop handler that ran long may already have used up the time.
      if (SecondsOfDay() <= inputDeadline_) AwaitKeyOrInput();
      continue;
    }
    unsigned char code = static_cast<unsigned char>(key[0]);
    if (code == '\r') {
      output_.noLineEnd = false;
      output_.outText.clear();
      Emit();
      break;
    }
    if (code == '\b' || code == '\a') {
      if (output_.inputLine.empty()) continue;
      output_.inputLine.pop_back();
      screen().write(kLocalErase);
      PortSend(kRemoteErase);
      continue;
    }
    if (code < ' ' || output_.inputLine.size() >= kLongestLine) continue;
    screen().write(key);
    PortSend(key);
    output_.inputLine += key;
    // The key is on both screens already; kept in output_.outText it would go out
    // again with the next screen cleared mid-line (a timeout, a sysop key).
    output_.noLineEnd = true;
    CheckCarrier();
  }
  readingLine_ = outerReading;
  inputDeadline_ = outerDeadline;
  std::size_t stack = output_.inputLine.find(';');
  if (stack != std::string::npos) {
    output_.typeAhead += output_.inputLine.substr(stack + 1);
    output_.inputLine.erase(stack);
    for (char& ch : output_.typeAhead)
      if (ch == ';') ch = '\r';
    output_.typeAhead += '\r';
  }
  output_.noLineEnd = false;
  output_.outText.clear();
  output_.remotePrefix.clear();
  return output_.inputLine;
}

void Door::RestartInputDeadline(int seconds) {
  if (readingLine_) inputDeadline_ = SecondsOfDay() + seconds;
}

void Door::AwaitKeyOrInput() {
  if (!localKeys_.empty()) return;
  double wait = SecondsUntilDue();
  // An unfinished character from the caller is decided once the line has
  // been quiet long enough (reckoned as the reader reckons it, so that the
  // wait always reaches the moment).
  if (callerCharacters_.holding())
    wait = std::min(wait, std::max(0.0, Utf8KeyReader::kCharacterWaitSeconds - CallerQuietSeconds()));
  console_.sleep(wait, true, call.localMode ? nullptr : link_.get());
}

double Door::SecondsUntilDue() {
  double now = CallSeconds();
  long second = static_cast<long>(now);
  long due = second + kLongestWait;
  // Inside a chat the line's deadline may lie behind; it is restarted after.
  if (readingLine_ && inputDeadline_ >= second) due = std::min(due, inputDeadline_ + 1);
  // Row 1's minutes are redrawn when they change, for whoever sees them.
  if (console_.screenSeen()) due = std::min(due, second + SecondsUntilMinutesChange(second));
  return std::max(static_cast<double>(due) + wakePhase_ - now, 0.0);
}

void Door::KeyboardTimeout() {
  ClearScreen();
  Emit();
  Emit();
  for (int bell = 0; bell < 3; ++bell) {
    output_.remotePrefix = "\a";
    Emit();
  }
  Say(Colour::kWhite, "No input in " + config.timeoutMinutes + " minutes.  Returning to BBS...");
  Emit();
  if (!call.localMode)
    AppendLog("door.log", {" * Keyboard timeout at....: " + TimeOfDay()});
  screen().setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  console_.tellWatchers("the keyboard timeout: the caller typed nothing for " + TrimBlanks(config.timeoutMinutes) + " minutes");
  EndRun(0);
}

}  // namespace zarvo
