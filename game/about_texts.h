#pragma once
// The maker's own texts: the credit line of the main screen and the support
// block and notice of the version screen. Their leading blanks place them
// near the middle of the 80-column screen.
#include <array>
#include <string_view>

namespace zarvo::about {

inline constexpr std::string_view kCreditLine =
    "              The Zarvo 3.0  -  a safe-cracking door for your board";

// Board name, telephone number, line speeds, author.
inline constexpr std::array<std::string_view, 4> kSupportBlock{
    "                              The Zarvo Support BBS",
    "                                 (555) 010-0199",
    "                              300-38400 bps, 8N1",
    "                              Written by The Zarvo developers",
};

inline constexpr std::array<std::string_view, 2> kMakersNotice{
    "                              Copyright (c) 2026 The Zarvo developers.",
    "                              Shareware: register with your sysop.",
};

}  // namespace zarvo::about
