#include "platform/output_queue.h"

#include <utility>

namespace zarvo {

OutputQueue::OutputQueue(std::function<void(std::string_view)> transmit)
    : transmit_(std::move(transmit)) {}

void OutputQueue::add(std::string_view bytes) {
  if (queued_.size() + bytes.size() > kCapacity) flush();
  if (bytes.size() >= kCapacity) {
    transmit_(bytes);
    return;
  }
  if (queued_.capacity() < kCapacity) queued_.reserve(kCapacity);
  queued_.append(bytes);
}

void OutputQueue::flush() {
  if (queued_.empty()) return;
  std::string sending;
  sending.swap(queued_);
  transmit_(sending);
  // The storage serves the next screen.
  sending.clear();
  queued_.swap(sending);
}

}  // namespace zarvo
