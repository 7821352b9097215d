// CALLINFO.BBS as any bytes: read into the call record or refused.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::ReadFuzzedFile("CALLINFO.BBS", zarvo::InputBytes(data, size),
                        [](zarvo::Door& door) { door.ReadCallinfo(); });
  return 0;
}
