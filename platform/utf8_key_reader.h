#pragma once
// Typed UTF-8 characters as code page 437 keys, a small push parser that the
// local keyboard and the caller's line share.
#include <string>

namespace zarvo {

// A UTF-8 character becomes one key: its code page 437 code, or nothing when
// code page 437 lacks it; ASCII passes as itself. The other bytes (those that
// cannot begin a character, a character broken off by a byte that cannot
// continue it, an overlong form) are a UTF-8 terminal's noise and dropped;
// a BBS terminal types code page 437, so there each of them is the key of
// its code, in the order typed. An unfinished character waits for its next
// byte, or for quiet.
class Utf8KeyReader {
 public:
  enum class Others { kDropped, kKept };
  // A character's bytes come together; a modem of 300 bits per second
  // still sends one every 33 ms.
  static constexpr double kCharacterWaitSeconds = 0.2;

  explicit Utf8KeyReader(Others others = Others::kDropped) : others_(others) {}
  // The keys the byte completes, often none.
  std::string push(char byte);
  // No byte has come for `seconds`: an unfinished character that has waited
  // long enough is broken off, and gives the keys of its bytes if kept.
  std::string quietFor(double seconds);
  bool holding() const { return !held_.empty(); }
  // Whether `byte` would go on the unfinished character.
  bool continues(char byte) const;
  // The unfinished character given up: the keys of its bytes if kept.
  std::string breakOff();

 private:
  Others others_;
  std::string held_;  // an unfinished character
};

}  // namespace zarvo
