#pragma once
// A key of the PC keyboard as the programs see it: one character, or code 0
// followed by the scan code for a special key. Empty means no key.
#include <string>

namespace zarvo {

using PcKey = std::string;

namespace scan {
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68;
constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPageDown = 81, kIns = 82, kDel = 83;
constexpr int kCtrlLeft = 115, kCtrlRight = 116;
}  // namespace scan

inline PcKey SpecialKey(int scanCode) {
  return PcKey{'\0', static_cast<char>(scanCode)};
}
inline bool IsSpecial(const PcKey& key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace zarvo
