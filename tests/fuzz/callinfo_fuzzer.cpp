// CALLINFO.BBS as any bytes at the start of a remote call: the call goes on or
// ends in the fatal-error trap.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::FuzzDropFile("2", zarvo::InputBytes(data, size));
  return 0;
}
