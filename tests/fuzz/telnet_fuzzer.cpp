// Caller bytes through the Telnet filter: any bytes are taken without harm,
// and data escaped for the line (CR aside, which a line end takes over)
// comes out of the filter as it went in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/telnet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  zarvo::TelnetInput any;
  for (char byte : bytes) any.push(byte);

  std::string plain;
  for (char byte : bytes)
    if (byte != '\r') plain += byte;
  zarvo::TelnetInput filter;
  std::string out;
  for (char byte : zarvo::TelnetEscaped(plain))
    if (auto dataByte = filter.push(byte)) out += *dataByte;
  if (out != plain) std::abort();
  return 0;
}
