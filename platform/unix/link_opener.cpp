// The ports of the door: ZARVO_COM1 and ZARVO_COM2 name what stands for
// COM1 and COM2.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/run_error.h"
#include "platform/system.h"
#include "platform/unix/end_request.h"
#include "platform/unix/line_setup.h"

namespace zarvo {

namespace {

constexpr const char* kStdio = "stdio";
constexpr const char* kInheritedPrefix = "fd:";

std::string PortSetting(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? value : fallback;
}

// The descriptor number of a setting "fd:N", or -1 when N is no number.
int InheritedDescriptor(const std::string& setting) {
  std::string digits = setting.substr(std::string_view(kInheritedPrefix).size());
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoi(digits);
}

class SystemLinkOpener : public LinkOpener {
 public:
  std::unique_ptr<Link> open(const std::string& portNumber, const std::string& speed) override {
    std::string setting;
    if (portNumber == "1") {
      setting = PortSetting("ZARVO_COM1", "/dev/ttyS0");
    } else if (portNumber == "2") {
      setting = PortSetting("ZARVO_COM2", "/dev/ttyS1");
    } else {
      throw RunError(error_code::kDeviceUnavailable, "no port COM" + portNumber);
    }
    WatchEndSignals();
    if (setting == kStdio) return OpenStdioLine();
    if (setting.starts_with(kInheritedPrefix)) {
      int fd = InheritedDescriptor(setting);
      if (fd < 0) throw RunError(error_code::kDeviceUnavailable, "bad port setting " + setting);
      return OpenInheritedLine(fd);
    }
    return OpenSerialLine(setting, speed);
  }
};

}  // namespace

std::unique_ptr<LinkOpener> MakeSystemLinkOpener() { return std::make_unique<SystemLinkOpener>(); }

bool StdioLinkConfigured() {
  return PortSetting("ZARVO_COM1", "") == kStdio || PortSetting("ZARVO_COM2", "") == kStdio;
}

}  // namespace zarvo
