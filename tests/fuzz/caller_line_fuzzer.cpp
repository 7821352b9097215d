// Whatever a caller sends, at any pace: the line input and the whole game
// take it, and the call ends in one of its planned ways.
#include <cstddef>
#include <cstdint>

#include "game/enter_game.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::PlayFuzzedCall(zarvo::FreshInstallation(), zarvo::InputBytes(data, size),
                        zarvo::EnterGame);
  return 0;
}
