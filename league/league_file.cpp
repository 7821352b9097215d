/*
 * Converts the league settings between their text and LeagueSettings. Parsing walks the text line
 * by line, splits each line into a keyword and its value, and checks single values on the spot;
 * rules that span several settings wait until the whole text is read, so the lines may come in any
 * order. The first problem ends the parse with its line number. Formatting writes the same
 * keywords from the same struct, so a new setting has to be added to both functions.
 */
#include "league/league_file.h"

#include <array>
#include <utility>

#include "league/fields.h"

namespace zarvo::league {

namespace {

// The one table behind both FlavourName and ParseFlavour, so that a name written is a name read.
// FlowExtension takes its letter from here too, so two flavours with the same initial would share
// a flow file.
constexpr std::array<std::pair<Flavour, const char*>, 4> kFlavours{
    {{Flavour::kNormal, "normal"}, {Flavour::kHold, "hold"}, {Flavour::kCrash, "crash"}, {Flavour::kDirect, "direct"}}};

// The line without its end and the blanks around it.
std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : line.substr(first);
}

// The word before the first blank, and what follows the blanks after it.
std::pair<std::string, std::string> SplitWord(const std::string& text) {
  std::size_t blank = text.find_first_of(" \t");
  if (blank == std::string::npos) return {text, ""};
  // Blanks between the word and the rest are dropped, but those inside the rest stay: "name Night
  // Owl" gives "name" and "Night Owl".
  std::size_t rest = text.find_first_not_of(" \t", blank);
  return {text.substr(0, blank), rest == std::string::npos ? "" : text.substr(rest)};
}

}  // namespace

// The pointer goes into `members` and is good until that vector changes; null means the address is
// not a member.
const Member* LeagueSettings::member(const Address& of) const {
  for (const Member& entry : members)
    if (entry.address == of) return &entry;
  return nullptr;
}

std::string FlavourName(Flavour flavour) {
  for (const auto& [value, name] : kFlavours)
    if (value == flavour) return name;
  return "normal";
}

// Normal mail is ".flo"; the others take their flavour's initial.
std::string FlowExtension(Flavour flavour) {
  // For example kCrash is named "crash" and gives "clo", and kHold gives "hlo".
  return flavour == Flavour::kNormal ? "flo" : std::string(1, FlavourName(flavour)[0]) + "lo";
}

std::optional<Flavour> ParseFlavour(const std::string& name) {
  for (const auto& [value, text] : kFlavours)
    if (name == text) return value;
  return std::nullopt;
}

bool IsKeyText(const std::string& text) {
  if (text.size() != kKeyHexDigits) return false;
  for (char ch : text)
    if (HexDigit(ch) < 0) return false;
  return true;
}

std::string KeyBytes(const std::string& keyText) {
  std::string bytes;
  // Two digits make one byte, the high half first: "4f" is 4 * 16 + 15 = 79. The bound i + 1 keeps
  // the second digit inside the text.
  for (std::size_t i = 0; i + 1 < keyText.size(); i += 2)
    bytes += static_cast<char>(HexDigit(keyText[i]) * 16 + HexDigit(keyText[i + 1]));
  return bytes;
}

std::optional<LeagueSettings> ParseLeagueSettings(const std::string& text, std::string& problem) {
  LeagueSettings settings;
  bool haveAddress = false, haveHub = false;
  int lineNumber = 0;
  // Returns nullopt so that a caller can write `return fail(...)`. It reads lineNumber by
  // reference, so the message names the line the loop has reached.
  auto fail = [&](const std::string& why) {
    problem = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = Trimmed(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // A last line without a newline is still read: `start` then moves to the end of the text,
    // which stops the loop.
    start = end == std::string::npos ? text.size() : end + 1;
    ++lineNumber;
    // The line is trimmed already, so an indented # starts a comment as well. A # further along is
    // part of the value.
    if (line.empty() || line[0] == '#') continue;
    auto [keyword, value] = SplitWord(line);
    if (keyword == "address" || keyword == "hub") {
      auto address = ParseAddress(value);
      if (!address) return fail("not an address: " + value);
      (keyword == "address" ? settings.address : settings.hub) = *address;
      (keyword == "address" ? haveAddress : haveHub) = true;
    } else if (keyword == "name") {
      settings.boardName = value;
    } else if (keyword == "outbound") {
      settings.outbound = value;
    } else if (keyword == "inbound") {
      settings.inbound = value;
    } else if (keyword == "key") {
      // An empty key passes here because FormatLeagueSettings writes the bare keyword for a hub
      // without one. Whether this board needs a key is settled after the loop.
      if (!value.empty() && !IsKeyText(value)) return fail("a key is 64 hex digits");
      settings.key = value;
    } else if (keyword == "flavour") {
      auto flavour = ParseFlavour(value);
      if (!flavour) return fail("flavour is normal, hold, crash or direct");
      settings.flavour = *flavour;
    } else if (keyword == "bulletin") {
      settings.asciiBulletin = value;
    } else if (keyword == "ansi-bulletin") {
      settings.ansiBulletin = value;
    } else if (keyword == "spool-group") {
      settings.spoolGroup = value;
    } else if (keyword == "member") {
      auto [addressText, rest] = SplitWord(value);
      auto [key, name] = SplitWord(rest);
      auto address = ParseAddress(addressText);
      if (!address) return fail("not an address: " + addressText);
      if (!IsKeyText(key)) return fail("a member's key is 64 hex digits");
      // Other settings take the value of their last line, but a second line for a member is
      // refused, since member() would find the first entry alone.
      if (settings.member(*address)) return fail("member listed twice: " + addressText);
      settings.members.push_back({*address, key, name});
    } else {
      return fail("unknown setting: " + keyword);
    }
  }
  ++lineNumber;
  if (!haveAddress) return fail("no address");
  if (!haveHub) return fail("no hub");
  if (settings.outbound.empty() || settings.outbound[0] != '/') return fail("outbound needs an absolute path");
  if (settings.inbound.empty() || settings.inbound[0] != '/') return fail("inbound needs an absolute path");
  // isHub() compares address with hub, so it means something only once both are known to be set.
  if (!settings.isHub() && !IsKeyText(settings.key)) return fail("no key shared with the hub");
  if (!settings.isHub() && !settings.members.empty()) return fail("only the hub lists members");
  return settings;
}

std::string FormatLeagueSettings(const LeagueSettings& settings) {
  std::string out;
  auto line = [&](const std::string& keyword, const std::string& value) {
    // An empty value leaves the keyword alone on its line; SplitWord reads that back as an empty
    // value.
    out += keyword + (value.empty() ? "" : " " + value) + "\r\n";
  };
  line("address", settings.address.text());
  line("hub", settings.hub.text());
  line("name", settings.boardName);
  line("outbound", settings.outbound);
  line("inbound", settings.inbound);
  line("key", settings.key);
  line("flavour", FlavourName(settings.flavour));
  line("bulletin", settings.asciiBulletin);
  line("ansi-bulletin", settings.ansiBulletin);
  line("spool-group", settings.spoolGroup);
  for (const Member& member : settings.members)
    line("member", member.address.text() + " " + member.key + (member.name.empty() ? "" : " " + member.name));
  return out;
}

}  // namespace zarvo::league
