#include "game/cp437.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace zarvo {

namespace {

// Every non-ASCII character the game's texts use, with its PC code.
constexpr std::array<std::pair<char32_t, unsigned char>, 17> kPcCodes{{
    {U'─', 196}, {U'│', 179}, {U'┌', 218}, {U'┐', 191}, {U'└', 192}, {U'┘', 217},
    {U'├', 195}, {U'┤', 180}, {U'┬', 194}, {U'┴', 193}, {U'╔', 201}, {U'╗', 187},
    {U'╚', 200}, {U'╝', 188}, {U'═', 205}, {U'║', 186}, {U'°', 248},
}};

char PcCode(char32_t ch) {
  for (const auto& [unicode, pc] : kPcCodes)
    if (unicode == ch) return static_cast<char>(pc);
  // Only the game's own literals come here, so this is a slip in the source.
  throw std::logic_error("character missing from the code page 437 table");
}

}  // namespace

std::string ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    char32_t ch = lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += PcCode(ch);
    i += length;
  }
  return out;
}

std::string HorizontalLine(int width) { return std::string(width, PcCode(U'─')); }

std::string DoubleHorizontalLine(int width) { return std::string(width, PcCode(U'═')); }

}  // namespace zarvo
