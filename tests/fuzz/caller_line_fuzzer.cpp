// Whatever a caller sends, at any pace: the line input and the whole game
// take it, and the call ends in one of its planned ways.
#include <cstddef>
#include <cstdint>

#include "game/enter_game.h"
#include "platform/fake/fake_random.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The scrambler is off: the game draws nothing.
  zarvo::FakeRandomSource random;
  zarvo::PlayFuzzedCall(zarvo::FreshInstallation(), zarvo::InputBytes(data, size),
                        [&random](zarvo::Door& door) { zarvo::EnterGame(door, random); });
  return 0;
}
