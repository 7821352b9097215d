// The ports of the door: the settings of COM1 and COM2 name what stands for
// them.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "platform/unix/real_lines.h"
#include "platform/unix/end_request.h"
#include "platform/unix/line_setup.h"

namespace zarvo {

namespace {

constexpr std::string_view kStdio = "stdio";
constexpr std::string_view kInheritedPrefix = "fd:";
constexpr std::string_view kTelnetPrefix = "telnet:";
constexpr std::string_view kConnectBackPrefix = "tcp:";

// The descriptor number N of a setting "fd:N" or "telnet:N".
int InheritedDescriptor(const std::string& digits) {
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
    throw RunError(error_code::kDeviceUnavailable, "bad descriptor number \"" + digits + "\" in a port setting");
  return std::stoi(digits);
}

// The kinds of line a port setting names by its first letters: a kind ending
// in ':' is opened with the rest of the setting, any other must be the whole
// setting. A setting of no kind here is the path of a serial device.
struct LineKind {
  std::string_view name;
  std::unique_ptr<Link> (*open)(const std::string& rest, const LineSpeed& speed);
};
constexpr LineKind kLineKinds[] = {
    {kStdio, [](const std::string&, const LineSpeed&) { return OpenStdioLine(); }},
    {kInheritedPrefix,
     [](const std::string& rest, const LineSpeed&) { return OpenInheritedLine(InheritedDescriptor(rest)); }},
    {kTelnetPrefix,
     [](const std::string& rest, const LineSpeed&) { return OpenTelnetLine(InheritedDescriptor(rest)); }},
    {kConnectBackPrefix, [](const std::string& rest, const LineSpeed&) { return OpenConnectBackLine(rest); }},
};

std::unique_ptr<Link> OpenLine(const std::string& setting, const LineSpeed& speed) {
  for (const LineKind& kind : kLineKinds) {
    const bool prefix = kind.name.ends_with(':');
    if (prefix ? setting.starts_with(kind.name) : setting == kind.name)
      return kind.open(setting.substr(prefix ? kind.name.size() : setting.size()), speed);
  }
  return OpenSerialLine(setting, speed);
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool DescriptorOnFile(int fd, const struct stat& file) {
  struct stat own {};
  return fd >= 0 && ::fstat(fd, &own) == 0 && SameFile(own, file);
}

// True when the line a port setting names is `file`, as far as can be seen
// without opening it: standard input or output for stdio, descriptor N of a
// setting "kind:N", the device of a path.
bool SettingNamesFile(const std::string& setting, const struct stat& file) {
  if (setting.empty()) return false;
  if (setting == kStdio) return DescriptorOnFile(STDIN_FILENO, file) || DescriptorOnFile(STDOUT_FILENO, file);
  std::size_t colon = setting.find(':');
  struct stat device {};
  if (colon == std::string::npos) return ::stat(setting.c_str(), &device) == 0 && SameFile(device, file);
  try {
    return DescriptorOnFile(InheritedDescriptor(setting.substr(colon + 1)), file);
  } catch (const RunError&) {
    return false;  // no descriptor number: a line the door connects to itself
  }
}

class SystemLinkOpener : public LinkOpener {
 public:
  explicit SystemLinkOpener(const PortLines& lines) : lines_(lines) {}

  std::unique_ptr<Link> open(int port, const LineSpeed& speed) override {
    std::string setting;
    if (port == 1) {
      setting = lines_.com1.empty() ? "/dev/ttyS0" : lines_.com1;
    } else if (port == 2) {
      setting = lines_.com2.empty() ? "/dev/ttyS1" : lines_.com2;
    } else {
      throw RunError(error_code::kDeviceUnavailable, "no port COM" + std::to_string(port));
    }
    WatchEndSignals();
    return OpenLine(setting, speed);
  }

  std::unique_ptr<Link> openHanded(const HandedLine& line, const LineSpeed& speed) override {
    WatchEndSignals();
    if (line.kind == HandedLine::Kind::kTelnet)
      return lines_.handedSocketRelayed ? OpenSocketLine(line.descriptor) : OpenTelnetLine(line.descriptor);
    // The BBS's own descriptor stays as it is; the device it names is set up
    // as any serial line.
    return OpenSerialLine("/proc/self/fd/" + std::to_string(line.descriptor), speed);
  }

 private:
  PortLines lines_;
};

}  // namespace

std::unique_ptr<LinkOpener> MakeSystemLinkOpener(const PortLines& lines) {
  return std::make_unique<SystemLinkOpener>(lines);
}

bool StandardErrorIsCallersLine(int lineDescriptor, const PortLines& lines) {
  struct stat error {};
  if (::fstat(STDERR_FILENO, &error) != 0) return false;
  return DescriptorOnFile(lineDescriptor, error) || SettingNamesFile(lines.com1, error) ||
         SettingNamesFile(lines.com2, error);
}

bool StdioLinkConfigured(const PortLines& lines) { return lines.com1 == kStdio || lines.com2 == kStdio; }

}  // namespace zarvo
