#include "league/message.h"

#include <sodium.h>

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zarvo::league {

namespace {

constexpr const char* kMagic = "zarvo-league 1";
constexpr const char* kMacPrefix = "mac ";
constexpr std::size_t kMacLineBytes = 4 + 2 * crypto_auth_hmacsha256_BYTES + 2;
// No header line is longer than this; a longer one without its end is not a header.
constexpr std::size_t kMaxHeaderLine = 64;
constexpr const char* kNamePrefix = "zarvo-";
constexpr const char* kNameSuffix = ".zlm";

constexpr std::array<std::pair<Kind, const char*>, 4> kKinds{
    {{Kind::kHello, "hello"}, {Kind::kClaim, "claim"}, {Kind::kAck, "ack"}, {Kind::kRound, "round"}}};

void InitialiseSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

std::string Mac(const std::string& bytes, const std::string& key) {
  InitialiseSodium();
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac;
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  std::string hex(2 * mac.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
  hex.pop_back();
  return hex;
}

std::optional<Kind> ParseKind(const std::string& name) {
  for (const auto& [kind, text] : kKinds)
    if (name == text) return kind;
  return std::nullopt;
}

bool EndsWithCaseBlind(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    char ch = text[text.size() - end.size() + i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != end[i]) return false;
  }
  return true;
}

}  // namespace

std::string NewKeyText() {
  InitialiseSodium();
  std::array<unsigned char, crypto_auth_hmacsha256_KEYBYTES> key;
  randombytes_buf(key.data(), key.size());
  std::string hex(2 * key.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
  hex.pop_back();
  sodium_memzero(key.data(), key.size());
  return hex;
}

std::string KindName(Kind kind) {
  for (const auto& [value, text] : kKinds)
    if (value == kind) return text;
  return "hello";
}

std::string EncodeMessage(const Message& message, const std::string& key) {
  const std::string body = FormatFields(message.body);
  std::string file = std::string(kMagic) + "\r\nfrom " + message.from.text() + "\r\nto " + message.to.text() +
                     "\r\nsequence " + std::to_string(message.sequence) + "\r\nkind " + KindName(message.kind) +
                     "\r\nlength " + std::to_string(body.size()) + "\r\n" + body;
  return file + kMacPrefix + Mac(file, key) + "\r\n";
}

Reading ReadMessage(const std::string& bytes) {
  Reading reading;
  std::size_t at = 0;
  auto garbled = [&](const std::string& why) {
    reading.status = Reading::Status::kGarbled;
    reading.problem = why;
    return reading;
  };
  auto shortFile = [&]() {
    reading.status = Reading::Status::kShort;
    return reading;
  };
  // The next header line "<word> <value>", or nothing when the file ends
  // before it does (kShort) or it is no header line (kGarbled).
  std::optional<std::string> value;
  auto headerLine = [&](const std::string& word) -> Reading::Status {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      std::string rest = bytes.substr(at);
      std::string expected = word + " ";
      const bool prefix = rest.size() <= expected.size() ? expected.compare(0, rest.size(), rest) == 0
                                                         : rest.compare(0, expected.size(), expected) == 0;
      if (prefix && rest.size() <= kMaxHeaderLine) return Reading::Status::kShort;
      return Reading::Status::kGarbled;
    }
    std::string line = bytes.substr(at, end - at);
    if (line.size() > kMaxHeaderLine || line.compare(0, word.size() + 1, word + " ") != 0)
      return Reading::Status::kGarbled;
    value = line.substr(word.size() + 1);
    at = end + 2;
    return Reading::Status::kWhole;
  };
  const std::string magic = std::string(kMagic) + "\r\n";
  if (bytes.size() < magic.size())
    return magic.compare(0, bytes.size(), bytes) == 0 ? shortFile() : garbled("not a league message");
  if (bytes.compare(0, magic.size(), magic) != 0) return garbled("not a league message");
  at = magic.size();
  const std::array<const char*, 5> words{"from", "to", "sequence", "kind", "length"};
  std::optional<Address> from, to;
  std::optional<std::uint64_t> sequence, length;
  std::optional<Kind> kind;
  for (std::size_t i = 0; i < words.size(); ++i) {
    Reading::Status status = headerLine(words[i]);
    if (status == Reading::Status::kShort) return shortFile();
    if (status == Reading::Status::kGarbled) return garbled(std::string("no ") + words[i] + " line");
    // Each value is judged as soon as its line is whole: a bad one never becomes good.
    bool good = false;
    switch (i) {
      case 0: good = (from = ParseAddress(*value)).has_value(); break;
      case 1: good = (to = ParseAddress(*value)).has_value(); break;
      case 2: good = (sequence = ParseCount(*value)).has_value(); break;
      case 3: good = (kind = ParseKind(*value)).has_value(); break;
      default: good = (length = ParseCount(*value)).has_value(); break;
    }
    if (!good) return garbled(std::string("a bad ") + words[i] + " line");
  }
  if (*length > kMaxMessageBytes) return garbled("too long");
  const std::size_t whole = at + *length + kMacLineBytes;
  if (bytes.size() < whole) return shortFile();
  if (bytes.size() > whole) return garbled("longer than its length");
  if (bytes.compare(at + *length, 4, kMacPrefix) != 0 || bytes.compare(whole - 2, 2, "\r\n") != 0)
    return garbled("no mac line");
  reading.status = Reading::Status::kWhole;
  reading.message = Message{*from, *to, *sequence, *kind, ParseFields(bytes.substr(at, *length))};
  return reading;
}

bool Authentic(const std::string& bytes, const std::string& key) {
  if (bytes.size() < kMacLineBytes) return false;
  const std::size_t macAt = bytes.size() - kMacLineBytes;
  const std::string expected = Mac(bytes.substr(0, macAt), key);
  const std::string given = bytes.substr(macAt + 4, expected.size());
  return given.size() == expected.size() && sodium_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

std::string MessageFileName(const Address& from, std::uint64_t sequence) {
  return kNamePrefix + from.fileNamePart() + "-" + std::to_string(sequence) + kNameSuffix;
}

bool LooksLikeMessageName(const std::string& name) {
  if (name.size() <= 10 || name[0] == '.') return false;
  std::string start = name.substr(0, 6);
  for (char& ch : start)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return start == kNamePrefix && EndsWithCaseBlind(name, kNameSuffix);
}

}  // namespace zarvo::league
