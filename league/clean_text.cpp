// Texts of other boards (names, cities, the safe's contents) reach this
// board's callers and bulletins: made printable once, where they are read.
#include "league/rules.h"

namespace zarvo::league {

std::string CleanLeagueText(const std::string& text, std::size_t width) {
  std::string clean = text.substr(0, width);
  for (char& ch : clean) {
    const auto byte = static_cast<unsigned char>(ch);
    // C0 controls, DEL, the 8-bit CSI and what some terminals read as one.
    if (byte < 0x20 || byte == 0x7f || byte == 0x9b || byte == 0xff) ch = '?';
  }
  return clean;
}

}  // namespace zarvo::league
