#pragma once
// One league message as a file: a header naming its sender, its addressee,
// the sender's sequence number, its kind and the length of its body, then
// the body (fields), then an HMAC-SHA256 over every byte before it, keyed
// with the key that the board and the hub share:
//
//   zarvo-league 1            CR LF after every line
//   from 700:1/2
//   to 700:1/1
//   sequence 17
//   kind claim
//   length 57
//   <57 bytes of fields>
//   mac <64 hex digits>
#include <cstdint>
#include <string>
#include <vector>

#include "league/address.h"
#include "league/fields.h"

namespace zarvo::league {

enum class Kind { kHello, kClaim, kAck, kRound };

struct Message {
  Address from, to;
  std::uint64_t sequence = 0;
  Kind kind = Kind::kHello;
  std::vector<Field> body;
};

// The file of a message, authenticated with `key` (32 bytes).
std::string EncodeMessage(const Message& message, const std::string& key);

// The largest file that can be a league message; anything longer is not one.
constexpr std::size_t kMaxMessageBytes = 65536;

struct Reading {
  enum class Status {
    kWhole,    // a whole message; its body is not yet authenticated
    kShort,    // what is there so far is the start of one: a mailer may still be writing it
    kGarbled,  // not a league message
  } status = Status::kGarbled;
  Message message;
  std::string problem;  // for kGarbled
};

// Reads the header and the layout; the body's fields are parsed, not trusted.
Reading ReadMessage(const std::string& bytes);
// Whether the file's mac is the one `key` gives (compared in constant time).
bool Authentic(const std::string& bytes, const std::string& key);

// The file name of a sender's message: lower case, unique per sender and sequence.
std::string MessageFileName(const Address& from, std::uint64_t sequence);
// Whether a name in an inbound may be a league message (any case: some
// mailers change it).
bool LooksLikeMessageName(const std::string& name);

std::string KindName(Kind kind);

// A new key as LEAGUE.CFG holds it: 64 hex digits from the system's random source.
std::string NewKeyText();

}  // namespace zarvo::league
