// ZARVO.SYS as any bytes: read as the safe state or refused.
#include <cstddef>
#include <cstdint>

#include "game/game_files.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::ReadFuzzedFile("ZARVO.SYS", zarvo::InputBytes(data, size),
                        [](const zarvo::DosFiles& files) { zarvo::ReadSafeState(files); });
  return 0;
}
