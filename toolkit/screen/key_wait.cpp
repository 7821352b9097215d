#include "toolkit/screen/key_wait.h"

namespace zarvo {

namespace {
// A key wakes the sleep early; the span only bounds each round of the loop.
constexpr double kKeyWaitSeconds = 3600.0;
}  // namespace

PcKey WaitForKey(Console& pc) {
  for (;;) {
    pc.sleep(kKeyWaitSeconds, /*wakeOnKey=*/true, nullptr);
    PcKey key = pc.pollKey();
    if (!key.empty()) return key;
  }
}

}  // namespace zarvo
