#include "platform/bulletin_box.h"

#include "platform/text_values.h"

namespace zarvo {

namespace {

const std::string kAnsiBox = "\x1b[1;37;44m";
const std::string kAnsiAfterBox = "\x1b[1;37;40m";

// A border row of the 64-character box: corner, three, branch, fifty-four,
// branch, three, corner.
std::string BorderRow(char left, char branch, char right) {
  const std::string bar3(3, '\xc4');
  return left + bar3 + branch + std::string(54, '\xc4') + branch + bar3 + right;
}

// The seven box rows without their indent.
std::vector<std::string> BoxRows(const std::array<std::string, 5>& noticeLines) {
  const std::string side = "\xb3 O \xb3";
  std::vector<std::string> rows{BorderRow('\xda', '\xc2', '\xbf')};
  for (const std::string& notice : noticeLines) {
    rows.push_back(side + " " + FitToWidth(notice, kBulletinNoticeWidth) + side);
  }
  rows.push_back(BorderRow('\xc0', '\xc1', '\xd9'));
  return rows;
}

}  // namespace

BulletinBox MakeBulletinBox(const std::array<std::string, 5>& noticeLines) {
  BulletinBox box;
  for (const std::string& row : BoxRows(noticeLines)) {
    box.plain.push_back("  " + row);
    box.ansi.push_back("  " + kAnsiBox + row + kAnsiAfterBox);
  }
  box.plain.push_back(" ");
  box.ansi.push_back("\x1b[40m \x1b[0m");
  return box;
}

}  // namespace zarvo
