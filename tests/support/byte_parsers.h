#pragma once
// What a push parser of the caller's bytes (push(byte) giving the byte or
// character it completes, if any) makes of a text fed one byte at a time.
#include <string>

namespace zarvo {

template <typename Parser>
std::string FedByteByByte(const std::string& bytes) {
  Parser parser;
  std::string kept;
  for (char byte : bytes)
    if (auto out = parser.push(byte)) kept += *out;
  return kept;
}

}  // namespace zarvo
