// The one way the door and the game read an answer: a line from either
// keyboard, echoed to both screens, with ";" stacking and the keyboard
// timeout.
#include <cmath>

#include "door/door.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {
constexpr std::size_t kLongestLine = 255;
}  // namespace

const std::string& Door::ReadLine() {
  noLineEnd = true;
  Emit();
  inputLine.clear();
  lineCount = 0;
  // A ReadLine run by the More prompt inside this one keeps its own deadline.
  bool outerReading = readingLine_;
  long outerDeadline = inputDeadline_;
  readingLine_ = true;
  inputDeadline_ = SecondsOfDay() + LeadingNumber(timeoutMinutes) * 60;
  for (;;) {
    if (SecondsOfDay() > inputDeadline_) KeyboardTimeout();
    PcKey key;
    if (!typeAhead.empty()) {
      key = typeAhead.substr(0, 1);
      typeAhead.erase(0, 1);
    } else {
      CheckCarrier();
      key = TakeLocalKey();
      if (key.empty() && !localMode && PortHasInput()) key = PcKey(1, PortReadChar());
    }
    if (key.empty()) {
      // A sysop handler that ran long may already have used up the time.
      if (SecondsOfDay() <= inputDeadline_) AwaitKeyOrInput();
      continue;
    }
    unsigned char code = static_cast<unsigned char>(key[0]);
    if (code == '\r') {
      noLineEnd = false;
      outText.clear();
      Emit();
      break;
    }
    if (code == '\b' || code == '\a') {
      if (inputLine.empty()) continue;
      inputLine.pop_back();
      screen().write(localErase);
      PortSend(remoteErase);
      continue;
    }
    if (code < ' ' || inputLine.size() >= kLongestLine) continue;
    screen().write(key);
    PortSend(key);
    inputLine += key;
    // The key is on both screens already; kept in outText it would go out
    // again with the next screen cleared mid-line (a timeout, a sysop key).
    noLineEnd = true;
    CheckCarrier();
  }
  readingLine_ = outerReading;
  inputDeadline_ = outerDeadline;
  std::size_t stack = inputLine.find(';');
  if (stack != std::string::npos) {
    typeAhead += inputLine.substr(stack + 1);
    inputLine.erase(stack);
    for (char& ch : typeAhead)
      if (ch == ';') ch = '\r';
    typeAhead += '\r';
  }
  noLineEnd = false;
  outText.clear();
  remotePrefix.clear();
  return inputLine;
}

void Door::RestartInputDeadline(int seconds) {
  if (readingLine_) inputDeadline_ = SecondsOfDay() + seconds;
}

void Door::AwaitKeyOrInput() {
  if (!localKeys_.empty()) return;
  double now = console_.readClock().secondsOfDay;
  console_.sleep(1.0 - (now - std::floor(now)), true, localMode ? nullptr : link_.get());
}

void Door::KeyboardTimeout() {
  ClearScreen();
  Emit();
  Emit();
  for (int bell = 0; bell < 3; ++bell) {
    remotePrefix = "\a";
    Emit();
  }
  outText = "No input in " + timeoutMinutes + " minutes.  Returning to BBS...";
  SayWhite();
  Emit();
  if (portNumber == "1" || portNumber == "2")
    AppendLog("door.log", {" * Keyboard timeout at....: " + TimeOfDay()});
  screen().setColours(7, 0);
  console_.tellWatchers("the keyboard timeout: the caller typed nothing for " + TrimBlanks(timeoutMinutes) + " minutes");
  EndRun(0);
}

}  // namespace zarvo
