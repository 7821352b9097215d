#pragma once
// The screen pieces that the main menu and both file editors share: the
// header box, the key banner and the notices about a file.
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace zarvo {

// Colours and frames of the editor's screens.
constexpr std::int16_t kBrightWhite = 15;
constexpr std::int16_t kBlue = 1;
constexpr std::int16_t kRed = 4;
constexpr std::int16_t kYellow = 14;
constexpr std::int16_t kLightGrey = 7;
constexpr std::int16_t kBlack = 0;
constexpr std::int16_t kSingleSidedFrame = 2;  // double lines across, single down the sides
constexpr std::int16_t kShadowedDoubleFrame = 5;
constexpr std::int16_t kCentredColumn = 0;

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
