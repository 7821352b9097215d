#include <sys/random.h>

#include <cerrno>

#include "platform/run_error.h"
#include "platform/unix/real_random.h"

namespace zarvo {

namespace {

class KernelRandom : public RandomSource {
 public:
  void fill(std::span<std::uint32_t> words) override {
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    std::size_t left = words.size_bytes();
    while (left > 0) {
      // Blocks only until the kernel's pool is first ready, early at boot.
      ssize_t n = ::getrandom(bytes, left, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw RunError(error_code::kDeviceIoError, "the system's random source failed");
      bytes += n;
      left -= static_cast<std::size_t>(n);
    }
  }
};

}  // namespace

RandomSource& SystemRandomSource() {
  static KernelRandom source;
  return source;
}

}  // namespace zarvo
