#pragma once
// What the door sends to its caller, gathered: the bytes of a screen leave
// in one write when the door next waits (or the queue is full), not one
// write per colour change or line end. Every kind of link keeps one.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zarvo {

class OutputQueue {
 public:
  // A whole screen, colours included, fits several times over.
  static constexpr std::size_t kCapacity = 16 * 1024;

  // `transmit` writes all the bytes it is given to the line (or throws).
  explicit OutputQueue(std::function<void(std::string_view)> transmit);

  // Queues the bytes; a queue that they would overfill is sent first, and
  // a block larger than the queue goes out by itself.
  void add(std::string_view bytes);
  // Sends what is queued. The queue is empty afterwards even when the
  // transmission throws: those bytes are not tried again.
  void flush();
  bool empty() const { return queued_.empty(); }

 private:
  std::function<void(std::string_view)> transmit_;
  std::string queued_;
};

}  // namespace zarvo
