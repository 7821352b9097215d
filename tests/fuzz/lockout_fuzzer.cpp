// LOCKOUT.LST as any bytes, read by the start of a remote call of
// "JOHN DOE": the caller is refused or let in, and the call ends planned.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zarvo::FuzzInstallation& installation = zarvo::FreshInstallation();
  installation.write("LOCKOUT.LST", zarvo::InputBytes(data, size));
  zarvo::PlayFuzzedCall(installation, "", zarvo::BackToTheBoard);
  return 0;
}
