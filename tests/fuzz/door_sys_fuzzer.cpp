// DOOR.SYS as any bytes: read into the call record or refused.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::ReadFuzzedFile("DOOR.SYS", zarvo::InputBytes(data, size),
                        [](zarvo::Door& door) { door.ReadDoorSys(); });
  return 0;
}
