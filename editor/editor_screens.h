#pragma once
// The screen pieces that the main menu and both file editors share: the
// header box, the key banner and the notices about a file.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "toolkit/screen/colours_and_box.h"
#include "toolkit/screen/menu.h"

namespace zarvo {

// Colours and frames of the editor's screens: bright white on blue for the
// boxes and their texts, on red for the fields and the menu bars.
constexpr Colours kBoxColours{pc_colour::kBrightWhite, pc_colour::kBlue};
constexpr Colours kFieldColours{pc_colour::kBrightWhite, pc_colour::kRed};
constexpr MenuColours kMenuColours{pc_colour::kBrightWhite, pc_colour::kBrightWhite,
                                   pc_colour::kRed};
constexpr std::int16_t kSingleSidedFrame = 2;  // double lines across, single down the sides
constexpr std::int16_t kShadowedDoubleFrame = 5;

extern const std::string kEditorTitle;

// Light grey on black and a cleared screen, where every screen starts.
void ClearEditorScreen(Console& pc);
void DrawEditorHeader(Console& pc);
// Scrolls the key banner on row 24 until a key is pressed; the key is used up.
void WaitKeyBanner(Console& pc);
// A two-line notice in the not-found box, then the key banner.
void ShowFileNotice(Console& pc, const std::string& firstLine, const std::string& secondLine);
void ShowFileNotFound(Console& pc);

}  // namespace zarvo
