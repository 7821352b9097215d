// Every line the caller sees, shown twice: on the local screen in its PC
// colours and on the caller's terminal with the colour table's sequences.
#include "door/door.h"

namespace zarvo {

namespace {

struct ColourEntry {
  int fg, bg;
  const char* ansi;
};

// In the order of Door::Colour.
constexpr ColourEntry kColours[] = {
    {15, 0, "\x1b[1;37;40m"}, {14, 0, "\x1b[1;33;40m"}, {11, 0, "\x1b[1;36;40m"},
    {9, 0, "\x1b[1;34;40m"},  {12, 0, "\x1b[1;31;40m"}, {15, 1, "\x1b[1;37;44m"},
    {15, 4, "\x1b[1;37;41m"}};
static_assert(std::size(kColours) == 7);

// A line that reaches exactly this count asks the caller to page on.
constexpr int kPageLines = 23;

}  // namespace

void Door::EmitFragment() {
  screen().write(outText);
  CheckCarrier();
  PortSend(remotePrefix);
  PortSend(outText);
  outText.clear();
  remotePrefix.clear();
}

void Door::Emit() {
  screen().write(outText);
  PortSend(remotePrefix);
  remotePrefix.clear();
  if (noLineEnd) {
    noLineEnd = false;
    PortSend(outText);
  } else {
    ++lineCount;
    screen().newLine();
    PortSendLine(outText);
    PortSend("\n");
  }
  // Sent: a sysop key serviced below (a chat keeps the pending text) or the
  // time-limit notice must not send it again.
  outText.clear();
  CheckCarrier();
  // A whole line thus counts two, a piece without line end one.
  ++lineCount;
  if (lineCount == kPageLines) MoreCheck();
  CheckTimeLimit();
  WarnTimeLeft();
  noLineEnd = false;
}

void Door::Say(Colour colour) {
  const ColourEntry& entry = kColours[static_cast<int>(colour)];
  screen().setColours(entry.fg, entry.bg);
  remotePrefix = colourTable_[static_cast<int>(colour)];
  EmitFragment();
}

void Door::SayWhite() { Say(Colour::kWhite); }
void Door::SayYellow() { Say(Colour::kYellow); }
void Door::SayCyan() { Say(Colour::kCyan); }
void Door::SayBlue() { Say(Colour::kBlue); }
void Door::SayRed() { Say(Colour::kRed); }
void Door::SayWhiteOnBlue() { Say(Colour::kWhiteOnBlue); }
void Door::SayWhiteOnRed() { Say(Colour::kWhiteOnRed); }

void Door::SetupAnsiColours() {
  for (int i = 0; i < kColourCount; ++i) colourTable_[i] = kColours[i].ansi;
}

void Door::SetupPlainColours() { colourTable_.fill(""); }

// An unknown graphics choice fills nothing: the table stays as it was.
void Door::SetupGraphicsColours() {
  if (graphicsMode == "G") SetupAnsiColours();
  if (graphicsMode == "M") SetupPlainColours();
}

void Door::ClearScreen() {
  remotePrefix = "\f";
  Emit();
  screen().setWindow(kWindowTop, kWindowBottom);
  screen().clearWindow();
  lineCount = 0;
  nonStop = false;
  DrawSysopLines();
}

}  // namespace zarvo
