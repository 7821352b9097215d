#include "platform/unix/terminfo_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/unix/unique_fd.h"

namespace zarvo {

namespace {

constexpr int kLegacyMagic = 0432;      // numbers of 16 bits
constexpr int kWideNumberMagic = 01036;  // numbers of 32 bits
constexpr std::size_t kHeaderSize = 12;
// The largest entry terminfo's own compiler writes.
constexpr std::size_t kLargestEntry = 32768;
constexpr const char* kSystemPlaces[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// Little-endian, as the format is on every machine.
int Short(const std::string& bytes, std::size_t at) {
  auto low = static_cast<unsigned char>(bytes[at]);
  auto high = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(low | high << 8);
}

int Long(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> ReadFile(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status{};
  if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Sized to the file: no page is touched beyond the entry's own.
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), kLargestEntry), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

std::optional<TerminfoEntry> FindIn(const std::string& place, std::string_view type) {
  if (place.empty()) return std::nullopt;
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(type[0]));
  for (std::string directory : {std::string(1, type[0]), std::string(hex)}) {
    auto bytes = ReadFile(place + "/" + directory + "/" + std::string(type));
    if (!bytes) continue;
    if (auto entry = TerminfoEntry::Parse(std::move(*bytes))) return entry;
  }
  return std::nullopt;
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::Find(std::string_view type) {
  if (type.empty() || type.find('/') != std::string_view::npos || type[0] == '.') return std::nullopt;
  auto system = [&]() -> std::optional<TerminfoEntry> {
    for (const char* place : kSystemPlaces)
      if (auto entry = FindIn(place, type)) return entry;
    return std::nullopt;
  };
  if (const char* own = std::getenv("TERMINFO"))
    if (auto entry = FindIn(own, type)) return entry;
  if (const char* home = std::getenv("HOME"); home && *home)
    if (auto entry = FindIn(std::string(home) + "/.terminfo", type)) return entry;
  if (const char* dirs = std::getenv("TERMINFO_DIRS")) {
    std::string_view rest = dirs;
    for (;;) {
      std::size_t colon = rest.find(':');
      std::string_view place = rest.substr(0, colon);
      if (auto entry = place.empty() ? system() : FindIn(std::string(place), type)) return entry;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return system();
}

std::optional<TerminfoEntry> TerminfoEntry::Parse(std::string bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  int magic = Short(bytes, 0);
  if (magic != kLegacyMagic && magic != kWideNumberMagic) return std::nullopt;
  int names = Short(bytes, 2);
  TerminfoEntry entry;
  entry.flagCount_ = Short(bytes, 4);
  entry.numberCount_ = Short(bytes, 6);
  entry.textCount_ = Short(bytes, 8);
  entry.tableSize_ = Short(bytes, 10);
  entry.numberWidth_ = magic == kLegacyMagic ? 2 : 4;
  if (names < 0 || entry.flagCount_ < 0 || entry.numberCount_ < 0 || entry.textCount_ < 0 ||
      entry.tableSize_ < 0)
    return std::nullopt;
  entry.flags_ = kHeaderSize + static_cast<std::size_t>(names);
  entry.numbers_ = entry.flags_ + static_cast<std::size_t>(entry.flagCount_);
  entry.numbers_ += entry.numbers_ % 2;  // numbers start on an even byte
  entry.offsets_ = entry.numbers_ + static_cast<std::size_t>(entry.numberCount_ * entry.numberWidth_);
  entry.table_ = entry.offsets_ + static_cast<std::size_t>(entry.textCount_) * 2;
  if (entry.table_ + static_cast<std::size_t>(entry.tableSize_) > bytes.size()) return std::nullopt;
  // What follows the standard part (the extended names) is not used.
  bytes.resize(entry.table_ + static_cast<std::size_t>(entry.tableSize_));
  entry.bytes_ = std::move(bytes);
  return entry;
}

bool TerminfoEntry::flag(Flag which) const {
  int at = static_cast<int>(which);
  return at < flagCount_ && bytes_[flags_ + static_cast<std::size_t>(at)] == 1;
}

int TerminfoEntry::number(Number which) const {
  int at = static_cast<int>(which);
  if (at >= numberCount_) return -1;
  std::size_t where = numbers_ + static_cast<std::size_t>(at * numberWidth_);
  int value = numberWidth_ == 2 ? Short(bytes_, where) : Long(bytes_, where);
  return value < 0 ? -1 : value;
}

std::string TerminfoEntry::text(Text which) const {
  int at = static_cast<int>(which);
  if (at >= textCount_) return "";
  int offset = Short(bytes_, offsets_ + static_cast<std::size_t>(at) * 2);
  if (offset < 0 || offset >= tableSize_) return "";
  const char* start = bytes_.data() + table_ + offset;
  // A string that runs off the table's end is garbled: as absent.
  const void* end = std::memchr(start, '\0', static_cast<std::size_t>(tableSize_ - offset));
  return end ? std::string(start, static_cast<const char*>(end)) : "";
}

}  // namespace zarvo
