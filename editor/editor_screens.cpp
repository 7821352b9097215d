#include "editor/editor_screens.h"

#include "toolkit/screen/frames.h"
#include "toolkit/screen/scroll_banner.h"
#include "toolkit/screen/text_placement.h"

namespace zarvo {

const std::string kEditorTitle = "The Zarvo 3.0 - DOOR.CFG / ZARVO.DAT File Editor";

namespace {
const std::string kKeyBanner =
    "     -*- Press Any Key to Continue -*-     -*- Press Any Key to Continue -*-";
constexpr std::int16_t kBannerRow = 24;
}  // namespace

void ClearEditorScreen(Console& pc) {
  pc.screen().setColours(pc_colour::kLightGrey, pc_colour::kBlack);
  pc.screen().clearAll();
}

void DrawEditorHeader(Console& pc) {
  ClearEditorScreen(pc);
  DrawWindow(pc, Box{1, 1, 8, 80}, kSingleSidedFrame, kBoxColours, "");
  PrintAt(pc, 3, kCentredColumn, kBoxColours, kEditorTitle);
}

void WaitKeyBanner(Console& pc) {
  ScrollBanner(pc, kBannerRow, 40, Colours{pc_colour::kYellow, pc_colour::kBlack}, kKeyBanner);
}

void ShowFileNotice(Console& pc, const std::string& firstLine, const std::string& secondLine) {
  ClearEditorScreen(pc);
  DrawWindow(pc, Box{3, 1, 6, 80}, kSingleSidedFrame, kBoxColours, "");
  PrintAt(pc, 4, kCentredColumn, kBoxColours, firstLine);
  PrintAt(pc, 5, kCentredColumn, kBoxColours, secondLine);
  WaitKeyBanner(pc);
}

void ShowFileNotFound(Console& pc) {
  ShowFileNotice(pc, "********** File not found... **********",
                 "********** You must create a new file... **********");
}

}  // namespace zarvo
