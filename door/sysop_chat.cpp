// The sysop's chat with the caller (F7): both sides' typing on both screens,
// the caller's in cyan and the sysop's in white, with the caller's clock
// stopped until the sysop's Esc ends it.
#include "door/door.h"

namespace zarvo {

namespace {

const std::string kBanner = "              [Chat now active!  System Operator press ESC to end]";
constexpr int kBannerRow = 3;
constexpr int kChatTop = 4;
constexpr char kEsc = 27;
// A waiting line gets this long after the chat, whatever the keyboard timeout.
constexpr int kSecondsToFinishLine = 240;

// One character (or a special key's two codes) typed by either side.
void ShowTyped(Door& door, const std::string& typed, bool byCaller) {
  if (typed == "\b") {
    door.screen().write(door.localErase);
    door.PortSend(door.remoteErase);
    return;
  }
  if (byCaller) {
    door.SayCyan();
  } else {
    door.SayWhite();
  }
  door.screen().write(typed);
  door.PortSend(typed);
  if (typed == "\r") door.PortSend("\n");
}

}  // namespace

void Door::SysopChat() {
  long chatStart = SecondsOfDay();
  std::string pendingText = outText;
  noLineEnd = false;
  remotePrefix = "\f";
  Emit();

  CellScreen& local = screen();
  local.setWindow(kWindowTop, kWindowBottom);
  local.clearWindow();
  local.setWindow(kBannerRow, kWindowBottom);
  local.showCursor(false);
  local.setColours(sysopWinFg, sysopWinBg);
  local.write(std::string(CellScreen::kCols, ' '));
  local.moveCursor(kBannerRow, 1);
  local.write(kBanner);
  local.setColours(7, 0);
  local.setWindow(kChatTop, kWindowBottom);
  remotePrefix = "CHAT now active...";
  Emit();
  Emit();
  local.showCursor(true);
  CheckCarrier();

  for (;;) {
    if (PcKey typed = TakeCallerKey(); !typed.empty()) {
      ShowTyped(*this, typed, true);
      continue;
    }
    CheckCarrier();
    PcKey key = TakeLocalKey();
    if (key.empty()) {
      AwaitKeyOrInput();
      continue;
    }
    if (key[0] == kEsc) break;
    ShowTyped(*this, key, false);
  }

  // The clock stands still for the length of the chat; minutes the sysop gave
  // or took with the arrow keys meanwhile still count.
  callEndSec += SecondsOfDay() - chatStart;
  RestartInputDeadline(kSecondsToFinishLine);
  Emit();
  outText = "End CHAT Mode........  Press [ENTER] to continue...";
  SayWhite();
  Emit();
  SetupGraphicsColours();
  DrawSysopLines();
  local.setWindow(kWindowTop, kWindowBottom);
  local.clearWindow();
  lineCount = 1;
  outText = pendingText;
  Emit();
}

}  // namespace zarvo
