// LASTPLAY.DAT as any bytes: read as the last player or refused.
#include <cstddef>
#include <cstdint>

#include "game/game_files.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::ReadFuzzedFile("LASTPLAY.DAT", zarvo::InputBytes(data, size),
                        [](const zarvo::DosFiles& files) { zarvo::ReadLastPlayer(files); });
  return 0;
}
