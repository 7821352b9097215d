// The ways a call ends and hands the caller back to the BBS, still
// connected unless the carrier was lost.
#include <algorithm>

#include "door/door.h"

namespace zarvo {

namespace {
const std::string kMessageRule(78, '-');
}  // namespace

void Door::ShowNotice(const std::string& text) {
  PrintLocalLine(text);
  PortSendLine(text);
}

void Door::ShowLockOutMessage() {
  Emit();
  Emit();
  Say(Colour::kWhite, kMessageRule);
  Emit();
  Emit();
  Say(Colour::kYellow, "                  You have been locked out of this door.");
  Emit();
  Emit();
  Say(Colour::kWhite, kMessageRule);
  Emit();
}

void Door::ExitToBbs() {
  output_.lineCount = 1;
  Emit();
  Say(Colour::kWhite, " Now Returning to " + config.boardName + ". . . .");
  Emit();
  output_.outText.clear();
  console_.tellWatchers("the caller went back to the BBS");
  PlainExit();
}

void Door::PlainExit() {
  screen().setWindow(1, CellScreen::kRows);
  screen().setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  EndRun(0);
}

void Door::CarrierLostExit() {
  CellScreen& local = screen();
  local.setWindow(kWindowTop, kWindowBottom);
  local.clearWindow();
  int column = std::max(1, static_cast<int>((51 - static_cast<long>(config.boardName.size())) / 2));
  for (int line = 0; line < 4; ++line) local.newLine();
  local.setColours(pc_colour::kBrightWhite, pc_colour::kBlack);
  local.moveCursor(local.cursorRow(), column);
  PrintLocalLine("Carrier Lost! - Returning to " + config.boardName);
  LogLostCarrier();
  console_.tellWatchers("the caller hung up (carrier lost)");
  PlainExit();
}

void Door::EndRun(int status) {
  // DTR stays up: the BBS takes the caller back on a live line.
  RaiseDtr();
  link_.reset();
  throw ProgramExit{status};
}

}  // namespace zarvo
