#pragma once
// LEAGUE.CFG, the league settings in the door's directory: without it there
// is no league. One setting a line, a keyword and then its value to the end
// of the line; the hub's file lists its members too:
//
//   address 700:1/2            this board's league address
//   hub 700:1/1                the hub's (the same as address on the hub)
//   name Night Owl BBS         the board as the league shows it
//   outbound /var/spool/ftn/outbound
//   inbound /var/spool/ftn/inbound/secure
//   key <64 hex digits>        the key this board shares with the hub alone
//   flavour normal             normal, hold, crash or direct
//   bulletin /srv/bbs/text/league.asc
//   ansi-bulletin /srv/bbs/text/league.ans
//   spool-group ftn            the mailer's group (empty: the door's own user)
//   member 700:1/2 <key> Night Owl BBS      (hub only, one per member)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "league/address.h"

namespace zarvo::league {

constexpr const char* kLeagueFile = "LEAGUE.CFG";
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kKeyHexDigits = 2 * kKeyBytes;

enum class Flavour { kNormal, kHold, kCrash, kDirect };

struct Member {
  Address address;
  std::string key;  // 64 hex digits
  std::string name;
};

struct LeagueSettings {
  Address address, hub;
  std::string boardName, outbound, inbound, key;
  Flavour flavour = Flavour::kNormal;
  std::string asciiBulletin, ansiBulletin, spoolGroup;
  std::vector<Member> members;

  bool isHub() const { return address == hub; }
  const Member* member(const Address& address) const;
};

// The keyword of a flavour and the extension of its flow file.
std::string FlavourName(Flavour flavour);
std::string FlowExtension(Flavour flavour);
std::optional<Flavour> ParseFlavour(const std::string& name);

// A key as the file holds it: exactly 64 hex digits.
bool IsKeyText(const std::string& text);
// The 32 bytes of a key text (which must pass IsKeyText).
std::string KeyBytes(const std::string& keyText);

// The settings of a league file's text, or what is wrong with it (the line
// and the reason) in `problem`.
std::optional<LeagueSettings> ParseLeagueSettings(const std::string& text, std::string& problem);
// The text of the file, lines ended by CR LF; ParseLeagueSettings reads it back.
std::string FormatLeagueSettings(const LeagueSettings& settings);

}  // namespace zarvo::league
