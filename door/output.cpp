// Every line the caller sees, shown twice: on the local screen in its PC
// colours and on the caller's terminal with the colour table's sequences.
#include <utility>

#include "door/door.h"

namespace zarvo {

namespace {

struct ColourEntry {
  int fg, bg;
  const char* ansi;
};

// In the order of Colour.
constexpr ColourEntry kColours[] = {
    {pc_colour::kBrightWhite, pc_colour::kBlack, "\x1b[1;37;40m"},
    {pc_colour::kYellow, pc_colour::kBlack, "\x1b[1;33;40m"},
    {pc_colour::kLightCyan, pc_colour::kBlack, "\x1b[1;36;40m"},
    {pc_colour::kLightBlue, pc_colour::kBlack, "\x1b[1;34;40m"},
    {pc_colour::kLightRed, pc_colour::kBlack, "\x1b[1;31;40m"},
    {pc_colour::kBrightWhite, pc_colour::kBlue, "\x1b[1;37;44m"},
    {pc_colour::kBrightWhite, pc_colour::kRed, "\x1b[1;37;41m"}};
static_assert(std::size(kColours) == static_cast<std::size_t>(Colour::kWhiteOnRed) + 1);

}  // namespace

void Door::EmitFragment() {
  screen().write(output_.outText);
  CheckCarrier();
  PortSend(output_.remotePrefix);
  PortSend(output_.outText);
  output_.outText.clear();
  output_.remotePrefix.clear();
}

void Door::Emit() {
  screen().write(output_.outText);
  PortSend(output_.remotePrefix);
  output_.remotePrefix.clear();
  if (output_.noLineEnd) {
    output_.noLineEnd = false;
    PortSend(output_.outText);
  } else {
    ++output_.lineCount;
    screen().newLine();
    PortSendLine(output_.outText);
    PortSend("\n");
  }
  // Sent: a sysop key serviced below (a chat keeps the pending text) or the
  // time-limit notice must not send it again.
  output_.outText.clear();
  CheckCarrier();
  // A whole line thus counts two, a piece without line end one.
  ++output_.lineCount;
  if (output_.lineCount == kPageLines) MoreCheck();
  CheckTimeLimit();
  WarnTimeLeft();
  output_.noLineEnd = false;
}

void Door::Say(Colour colour, std::string text) {
  output_.outText = std::move(text);
  const ColourEntry& entry = kColours[static_cast<int>(colour)];
  screen().setColours(entry.fg, entry.bg);
  output_.remotePrefix = ansiColours_ ? entry.ansi : "";
  EmitFragment();
}

// An unknown graphics choice changes nothing: the colours stay as they were.
void Door::SetupGraphicsColours() {
  if (call.graphics == Graphics::kAnsi) ansiColours_ = true;
  if (call.graphics == Graphics::kPlain) ansiColours_ = false;
}

void Door::ClearScreen() {
  output_.remotePrefix = "\f";
  Emit();
  screen().setWindow(kWindowTop, kWindowBottom);
  screen().clearWindow();
  output_.lineCount = 0;
  output_.nonStop = false;
  DrawSysopLines();
}

}  // namespace zarvo
