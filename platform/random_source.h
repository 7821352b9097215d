#pragma once
// Where chance comes from: the system's random source in the programs, a
// fixed sequence in tests.
#include <cstdint>
#include <span>

namespace zarvo {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Fills `words` with uniformly distributed 32-bit numbers that nothing
  // outside the program can see or predict. Throws RunError when the source
  // fails.
  virtual void fill(std::span<std::uint32_t> words) = 0;
};

}  // namespace zarvo
