#pragma once
// FidoNet-style addresses (zone:net/node, with an optional .point) and where
// a BinkleyTerm-style outbound keeps the flow file of one.
#include <compare>
#include <optional>
#include <string>

namespace zarvo::league {

struct Address {
  int zone = 0, net = 0, node = 0, point = 0;

  // "700:1/2", or "700:1/2.3" for a point.
  std::string text() const;
  // The same with blanks for the separators' places, for file names: "700-1-2-0".
  std::string fileNamePart() const;
  auto operator<=>(const Address&) const = default;
};

// The address written as text() writes it (".0" allowed); nothing otherwise.
std::optional<Address> ParseAddress(const std::string& text);

// The flow file of `to` in the outbound `outbound` of zone `ownZone`, with
// its extension ("flo", "hlo", ...) and the busy file beside it: another
// zone's outbound is the same directory with ".zzz" (three hex digits), a
// point's flow file is in "NNNNnnnn.pnt/", as BSO mailers keep them.
struct FlowPlace {
  std::string directory, flowFile, busyFile;
};
FlowPlace FlowPlaceOf(const std::string& outbound, int ownZone, const Address& to,
                      const std::string& extension);

}  // namespace zarvo::league
