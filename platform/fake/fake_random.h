#pragma once
// The test double of the random source: the words a test scripts, in order.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/random_source.h"

namespace zarvo {

class FakeRandomSource : public RandomSource {
 public:
  explicit FakeRandomSource(std::vector<std::uint32_t> words = {})
      : words_(words.begin(), words.end()) {}

  void fill(std::span<std::uint32_t> words) override {
    for (std::uint32_t& word : words) {
      if (words_.empty()) throw std::logic_error("the program draws more than the test scripted");
      word = words_.front();
      words_.pop_front();
      ++drawn;
    }
  }

  std::size_t left() const { return words_.size(); }
  std::size_t drawn = 0;

 private:
  std::deque<std::uint32_t> words_;
};

}  // namespace zarvo
