// The sysop's keys as trapped events: every key waiting on the local
// keyboard is taken at the carrier watch; a sysop key runs its handler at
// once, any other key waits for the line input.
#include "door/door.h"
#include "toolkit/screen/timing.h"

namespace zarvo {

struct Door::SysopKey {
  PcKey key;
  void (Door::*handler)();
  bool remoteOnly;  // left to the line input in local test mode
};

// Ctrl+C, Ctrl+S and Ctrl+P arrive as the same codes with Shift or Caps
// Lock, so one entry each swallows all three forms.
const std::vector<Door::SysopKey>& Door::SysopKeys() {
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

std::size_t Door::SysopKeyCount() { return SysopKeys().size(); }

namespace {

// Keys beyond this many waiting for the line input are dropped, as a full
// keyboard buffer drops them.
constexpr std::size_t kWaitingKeysLimit = 256;

}  // namespace

void Door::ServiceSysopKeys() {
  const std::vector<SysopKey>& sysopKeys = SysopKeys();
  for (PcKey key = console_.pollKey(); !key.empty(); key = console_.pollKey()) {
    int found = -1;
    for (int i = 0; keysIntercepted_ && i < static_cast<int>(sysopKeys.size()); ++i)
      if (sysopKeys[i].key == key && !(sysopKeys[i].remoteOnly && call.localMode)) found = i;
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
  KeyRun& run = keyRuns_[index];
  if (run.running) {
    run.held = true;
    return;
  }
  do {
    run.held = false;
    run.running = true;
    (this->*SysopKeys()[index].handler)();
    run.running = false;
  } while (run.held);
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
  // A caller who hangs up (or a request to end) is not kept waiting for the
  // rest of the pause: the carrier watch ends the call at once.
  auto ending = [this] { return CallOver(); };
  zarvo::DelaySeconds(console_, seconds, {link_.get(), ending});
  if (ending()) CheckCarrier();
  ServiceSysopKeys();
}

}  // namespace zarvo
