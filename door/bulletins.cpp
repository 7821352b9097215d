// The result of a game appended to the BBS's two bulletins as a box drawn
// with the PC's line characters.
#include "door/door.h"
#include "platform/bulletin_box.h"

namespace zarvo {

void Door::WriteBulletins() {
  if (call.localMode) return;
  const BulletinBox box = MakeBulletinBox(shown.noticeLines);
  // The bulletins lie in the BBS's directories, which the door may not
  // write: its appends to them take the lock of the log directory.
  const std::string lockBeside = config.logDir + "door.log";
  files_.append(config.asciiBulletinPath, box.plain, lockBeside);
  files_.append(config.ansiBulletinPath, box.ansi, lockBeside);
}

}  // namespace zarvo
