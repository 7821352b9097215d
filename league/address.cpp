#include "league/address.h"

#include <cstdio>

namespace zarvo::league {

namespace {

// A decimal number of at most five digits at `at`, moved past.
std::optional<int> ReadNumber(const std::string& text, std::size_t& at) {
  std::size_t start = at;
  int value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 5)
    value = value * 10 + (text[at++] - '0');
  if (at == start || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return std::nullopt;
  return value;
}

std::string Hex(int value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*x", digits, static_cast<unsigned>(value));
  return buffer;
}

}  // namespace

std::string Address::text() const {
  std::string out = std::to_string(zone) + ":" + std::to_string(net) + "/" + std::to_string(node);
  if (point != 0) out += "." + std::to_string(point);
  return out;
}

std::string Address::fileNamePart() const {
  return std::to_string(zone) + "-" + std::to_string(net) + "-" + std::to_string(node) + "-" +
         std::to_string(point);
}

std::optional<Address> ParseAddress(const std::string& text) {
  Address address;
  std::size_t at = 0;
  auto number = [&](char after, int& into) {
    auto value = ReadNumber(text, at);
    if (!value) return false;
    into = *value;
    if (after == 0) return true;
    if (at >= text.size() || text[at] != after) return false;
    ++at;
    return true;
  };
  if (!number(':', address.zone) || !number('/', address.net)) return std::nullopt;
  auto node = ReadNumber(text, at);
  if (!node) return std::nullopt;
  address.node = *node;
  if (at < text.size()) {
    if (text[at] != '.') return std::nullopt;
    ++at;
    if (!number(0, address.point)) return std::nullopt;
  }
  if (at != text.size() || address.zone == 0 || address.zone > 4095 || address.net > 65535 ||
      address.node > 65535 || address.point > 65535)
    return std::nullopt;
  return address;
}

FlowPlace FlowPlaceOf(const std::string& outbound, int ownZone, const Address& to,
                      const std::string& extension) {
  std::string directory = outbound;
  if (to.zone != ownZone) directory += "." + Hex(to.zone, 3);
  const std::string node = Hex(to.net, 4) + Hex(to.node, 4);
  if (to.point != 0) {
    directory += "/" + node + ".pnt";
    const std::string point = "0000" + Hex(to.point, 4);
    return {directory, directory + "/" + point + "." + extension, directory + "/" + point + ".bsy"};
  }
  return {directory, directory + "/" + node + "." + extension, directory + "/" + node + ".bsy"};
}

}  // namespace zarvo::league
