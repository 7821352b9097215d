// The result of a game appended to the BBS's two bulletins as a box drawn
// with the PC's line characters.
#include "door/door.h"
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
    rows.push_back(side + " " + FitToWidth(notice, Door::kNoticeWidth) + side);
  }
  rows.push_back(BorderRow('\xc0', '\xc1', '\xd9'));
  return rows;
}

}  // namespace

void Door::WriteBulletins() {
  if (call.localMode) return;
  std::vector<std::string> plain, ansi;
  for (const std::string& row : BoxRows(shown.noticeLines)) {
    plain.push_back("  " + row);
    ansi.push_back("  " + kAnsiBox + row + kAnsiAfterBox);
  }
  plain.push_back(" ");
  ansi.push_back("\x1b[40m \x1b[0m");
  // The bulletins lie in the BBS's directories, which the door may not
  // write: its appends to them take the lock of the log directory.
  const std::string lockBeside = config.logDir + "door.log";
  files_.append(config.asciiBulletinPath, plain, lockBeside);
  files_.append(config.ansiBulletinPath, ansi, lockBeside);
}

}  // namespace zarvo
