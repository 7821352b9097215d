// What the sysop's function keys F2, F3 and F10 do to the call (the chat
// has a file of its own).
#include <algorithm>

#include "door/door.h"

namespace zarvo {

void Door::SysopReturnCaller() {
  ClearScreen();
  screen().newLine();
  screen().newLine();
  screen().setColours(pc_colour::kBrightWhite, pc_colour::kBlack);
  PrintLocalLine(" ***** User returned to board.  No message sent  *****");
  output_.lineCount = 1;
  screen().setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  console_.tellWatchers("the sysop sent the caller back to the BBS (F2)");
  EndRun(0);
}

void Door::SysopLockOut() {
  if (call.localMode) return;
  AppendLog("lockout.lst", {call.callerName});
  ClearScreen();
  AppendLog("door.log", {" * User Locked out Online.: " + TimeOfDay()});
  ShowLockOutMessage();
  console_.tellWatchers("the sysop locked the caller out (F3)");
  PlainExit();
}

void Door::SysopShell() {
  ClearScreen();
  Emit();
  Emit();
  Say(Colour::kYellow, "Sysop has dropped to DOS.  Please wait...");
  Emit();
  CellScreen& local = screen();
  local.clearWindow();
  local.clearAll();
  int column = std::max(1, static_cast<int>((54 - static_cast<long>(shown.doorName.size())) / 2));
  local.moveCursor(2, column);
  local.setColours(pc_colour::kYellow, pc_colour::kBlue);
  local.write(" Type");
  local.setColours(pc_colour::kBrightWhite, pc_colour::kBlue);
  local.write(" EXIT ");
  PrintLocalLine("to return to " + shown.doorName + " ");
  local.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  // The caller stays on line, told why; what the caller types waits at the port.
  if (link_) link_->flush();
  console_.runShell();
  local.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  SetupGraphicsColours();
  ClearScreen();
  DrawSysopLines();
  CheckCarrier();
  Emit();
  Say(Colour::kWhite, "Sysop has returned from DOS.  Press ENTER to Continue...");
  Emit();
  output_.outText = " ";
  Emit();
}

void Door::IgnoreKey() {}

}  // namespace zarvo
