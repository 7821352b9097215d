#include "editor/editor_screens.h"

#include "toolkit/screen/windows.h"

namespace zarvo {

const std::string kEditorTitle = "The Zarvo 3.0 - DOOR.CFG / ZARVO.DAT File Editor";

namespace {
const std::string kKeyBanner =
    "     -*- Press Any Key to Continue -*-     -*- Press Any Key to Continue -*-";
constexpr std::int16_t kBannerRow = 24;
}  // namespace

void ClearEditorScreen(Console& pc) {
  pc.screen().setColours(kLightGrey, kBlack);
  pc.screen().clearAll();
}

void DrawEditorHeader(Console& pc) {
  ClearEditorScreen(pc);
  DrawWindow(pc, 1, 1, 8, 80, kSingleSidedFrame, kBrightWhite, kBlue, "");
  std::int16_t column = kCentredColumn;
  PrintAt(pc, 3, column, kBrightWhite, kBlue, kEditorTitle);
}

void WaitKeyBanner(Console& pc) {
  std::int16_t centre = 40;
  ScrollBanner(pc, kBannerRow, centre, kYellow, kBlack, kKeyBanner);
}

void ShowFileNotice(Console& pc, const std::string& firstLine, const std::string& secondLine) {
  ClearEditorScreen(pc);
  DrawWindow(pc, 3, 1, 6, 80, kSingleSidedFrame, kBrightWhite, kBlue, "");
  std::int16_t column = kCentredColumn;
  PrintAt(pc, 4, column, kBrightWhite, kBlue, firstLine);
  column = kCentredColumn;
  PrintAt(pc, 5, column, kBrightWhite, kBlue, secondLine);
  WaitKeyBanner(pc);
}

void ShowFileNotFound(Console& pc) {
  ShowFileNotice(pc, "********** File not found... **********",
                 "********** You must create a new file... **********");
}

}  // namespace zarvo
