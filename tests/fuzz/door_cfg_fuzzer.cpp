// DOOR.CFG as any bytes at the start of local test mode (which writes no
// file where the settings point): the call goes on or ends in the trap.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::FuzzInstallation& installation = zarvo::FreshInstallation();
  installation.write("DOOR.CFG", zarvo::InputBytes(data, size));
  zarvo::PlayFuzzedCall(installation, "", zarvo::BackToTheBoard, "LOCAL", true);
  return 0;
}
