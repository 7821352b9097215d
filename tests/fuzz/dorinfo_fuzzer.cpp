// DORINFO1.DEF as any bytes: read into the call record or refused.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::ReadFuzzedFile("DORINFO1.DEF", zarvo::InputBytes(data, size),
                        [](zarvo::Door& door) { door.ReadDorinfo(); });
  return 0;
}
