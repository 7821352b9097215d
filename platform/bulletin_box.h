#pragma once
// The box that a game's result takes in the BBS's bulletins: five notice
// lines framed with the PC's line characters, once plain and once in ANSI
// colour (bright white on blue), each line ended by the file layer.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zarvo {

constexpr std::size_t kBulletinNoticeWidth = 53;

struct BulletinBox {
  std::vector<std::string> plain, ansi;
};

// The eight lines of each bulletin for the notice lines, each cut or
// filled to kBulletinNoticeWidth.
BulletinBox MakeBulletinBox(const std::array<std::string, 5>& noticeLines);

}  // namespace zarvo
