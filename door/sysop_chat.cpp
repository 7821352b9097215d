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

}  // namespace

void Door::SysopChat() {
  long chatStart = SecondsOfDay();
  std::string pendingText = output_.outText;
  output_.noLineEnd = false;
  output_.remotePrefix = "\f";
  Emit();

  CellScreen& local = screen();
  local.setWindow(kWindowTop, kWindowBottom);
  local.clearWindow();
  local.setWindow(kBannerRow, kWindowBottom);
  local.showCursor(false);
  local.setColours(config.sysopWinFg, config.sysopWinBg);
  local.write(std::string(CellScreen::kCols, ' '));
  local.moveCursor(kBannerRow, 1);
  local.write(kBanner);
  local.setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  local.setWindow(kChatTop, kWindowBottom);
  output_.remotePrefix = "CHAT now active...";
  Emit();
  Emit();
  local.showCursor(true);
  CheckCarrier();

  for (;;) {
    if (PcKey typed = TakeCallerKey(); !typed.empty()) {
      ShowChatTyped(typed, true);
      continue;
    }
    CheckCarrier();
    PcKey key = TakeLocalKey();
    if (key.empty()) {
      AwaitKeyOrInput();
      continue;
    }
    if (key[0] == kEsc) break;
    ShowChatTyped(key, false);
  }

  // The clock stands still for the length of the chat; minutes the sysop gave
  // or took with the arrow keys meanwhile still count.
  call.callEndSec += SecondsOfDay() - chatStart;
  RestartInputDeadline(kSecondsToFinishLine);
  Emit();
  Say(Colour::kWhite, "End CHAT Mode........  Press [ENTER] to continue...");
  Emit();
  SetupGraphicsColours();
  DrawSysopLines();
  local.setWindow(kWindowTop, kWindowBottom);
  local.clearWindow();
  output_.lineCount = 1;
  output_.outText = pendingText;
  Emit();
}

// One character (or a special key's two codes) typed by either side.
void Door::ShowChatTyped(const std::string& typed, bool byCaller) {
  if (typed == "\b") {
    screen().write(kLocalErase);
    PortSend(kRemoteErase);
    return;
  }
  Say(byCaller ? Colour::kCyan : Colour::kWhite, "");
  screen().write(typed);
  PortSend(typed);
  if (typed == "\r") PortSend("\n");
}

}  // namespace zarvo
