#pragma once
// What a push parser of the caller's bytes (push(byte) giving what it
// completes: a byte if any, or the keys) makes of a text fed one byte at a
// time.
#include <optional>
#include <string>

namespace zarvo {

inline void Append(std::string& kept, std::optional<char> out) {
  if (out) kept += *out;
}
inline void Append(std::string& kept, const std::string& out) { kept += out; }

template <typename Parser>
std::string FedByteByByte(const std::string& bytes, Parser parser = Parser()) {
  std::string kept;
  for (char byte : bytes) Append(kept, parser.push(byte));
  return kept;
}

}  // namespace zarvo
