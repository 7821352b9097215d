// The result of a game appended to the BBS's two bulletins as a box drawn
// with the PC's line characters.
#include "door/door.h"
#include "platform/bulletin_box.h"

namespace zarvo {

static_assert(Door::kNoticeWidth == kBulletinNoticeWidth);

void Door::WriteBulletins() {
  if (call.localMode) return;
  const BulletinBox box = MakeBulletinBox(shown.noticeLines);
  files_.append(config.asciiBulletinPath, box.plain);
  files_.append(config.ansiBulletinPath, box.ansi);
}

}  // namespace zarvo
