// The sysop's keys as trapped events: every key waiting on the local
// keyboard is taken at the carrier watch; a sysop key runs its handler at
// once, any other key waits for the line input.
#include "door/door.h"
#include "toolkit/screen/timing.h"

namespace zarvo {

namespace {

struct SysopKey {
  PcKey key;
  void (Door::*handler)();
  bool remoteOnly;  // left to the line input in local test mode
};

// Ctrl+C, Ctrl+S and Ctrl+P arrive as the same codes with Shift or Caps
// Lock, so one entry each swallows all three forms.
const std::vector<SysopKey>& SysopKeys() {
  static const std::vector<SysopKey> keys = {
      {SpecialKey(scan::kF2), &Door::SysopReturnCaller, false},
      {SpecialKey(scan::kF3), &Door::SysopLockOut, false},
      {SpecialKey(scan::kF7), &Door::SysopChat, true},
      {SpecialKey(scan::kF10), &Door::SysopShell, false},
      {SpecialKey(scan::kUp), &Door::AddMinute, false},
      {SpecialKey(scan::kDown), &Door::RemoveMinute, false},
      {PcKey(1, '\x03'), &Door::IgnoreKey, false},
      {PcKey(1, '\x13'), &Door::IgnoreKey, false},
      {PcKey(1, '\x10'), &Door::IgnoreKey, false},
  };
  return keys;
}

// Keys beyond this many waiting for the line input are dropped, as a full
// keyboard buffer drops them.
constexpr std::size_t kWaitingKeysLimit = 256;

}  // namespace

void Door::ServiceSysopKeys() {
  const std::vector<SysopKey>& sysopKeys = SysopKeys();
  for (PcKey key = console_.pollKey(); !key.empty(); key = console_.pollKey()) {
    int found = -1;
    for (int i = 0; keysIntercepted_ && i < static_cast<int>(sysopKeys.size()); ++i)
      if (sysopKeys[i].key == key && !(sysopKeys[i].remoteOnly && localMode)) found = i;
    if (found >= 0) {
      RunSysopKey(found);
    } else if (localKeys_.size() < kWaitingKeysLimit) {
      localKeys_.push_back(std::move(key));
    }
  }
}

// A handler's own key, pressed again while it runs, is held and serviced
// once it has returned; other keys act inside it.
void Door::RunSysopKey(int index) {
  if (keyRunning_[index]) {
    keyHeld_[index] = true;
    return;
  }
  do {
    keyHeld_[index] = false;
    keyRunning_[index] = true;
    (this->*SysopKeys()[index].handler)();
    keyRunning_[index] = false;
  } while (keyHeld_[index]);
}

PcKey Door::TakeLocalKey() {
  ServiceSysopKeys();
  if (localKeys_.empty()) return {};
  PcKey key = std::move(localKeys_.front());
  localKeys_.pop_front();
  return key;
}

void Door::DelaySeconds(std::int16_t seconds) {
  // What was said before the pause is seen during it.
  if (link_) link_->flush();
  zarvo::DelaySeconds(console_, seconds);
  ServiceSysopKeys();
}

}  // namespace zarvo
