#pragma once
// The DOS error number a step fails with, or 0 when it does not fail.
#include <functional>

#include "platform/run_error.h"

namespace zarvo {

inline int ErrorCodeOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError& failure) {
    return failure.code();
  }
  return 0;
}

}  // namespace zarvo
