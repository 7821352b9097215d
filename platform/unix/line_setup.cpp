#include "platform/unix/line_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/run_error.h"
#include "platform/telnet_link.h"
#include "platform/unix/connect_back.h"
#include "platform/unix/end_request.h"
#include "platform/unix/terminal_restore.h"

namespace zarvo {

namespace {

[[noreturn]] void Unavailable(const std::string& what) {
  throw RunError(error_code::kDeviceUnavailable, what);
}

// Bytes pass unchanged both ways: no echo, no line editing, no signals, no
// flow control, no translation of line ends.
void MakeRaw(termios& mode) {
  ::cfmakeraw(&mode);
  mode.c_iflag &= ~(IXON | IXOFF | IXANY);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
}

// Descriptors shared with the BBS go non-blocking only while the door runs,
// and a terminal among them goes raw; both are put back on every way out.
// All are noted before any is changed: standard input and output are often
// one terminal, and the second must not be remembered as the first left it.
void BorrowDescriptors(std::initializer_list<int> fds) {
  struct Original {
    int fd, flags;
    bool terminal;
    termios mode;
  };
  std::vector<Original> originals;
  for (int fd : fds) {
    Original original{fd, ::fcntl(fd, F_GETFL), false, {}};
    if (original.flags < 0) Unavailable("descriptor " + std::to_string(fd) + " is not open");
    original.terminal = ::isatty(fd) && ::tcgetattr(fd, &original.mode) == 0;
    originals.push_back(original);
  }
  for (const Original& original : originals) {
    if (!RememberDescriptor(original.fd, original.terminal ? &original.mode : nullptr,
                            original.flags, {}))
      Unavailable("too many lines");
  }
  for (const Original& original : originals) {
    if (original.terminal) {
      termios raw = original.mode;
      MakeRaw(raw);
      ::tcsetattr(original.fd, TCSANOW, &raw);
    }
    ::fcntl(original.fd, F_SETFL, original.flags | O_NONBLOCK);
  }
}

// The termios speed of a line's speed, or false when it names none of 300
// to 115200.
bool TermiosSpeed(const LineSpeed& given, speed_t& speed) {
  static constexpr std::pair<long, speed_t> kSpeeds[] = {
      {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
      {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200},
      {38400, B38400}, {57600, B57600}, {115200, B115200}};
  for (const auto& [bitsPerSecond, value] : kSpeeds) {
    if (given.bitsPerSecond == bitsPerSecond) {
      speed = value;
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<Link> OpenSerialLine(const std::string& path, const LineSpeed& given) {
  const std::string& speedText = given.text;
  speed_t speed = B0;
  if (!speedText.empty() && !TermiosSpeed(given, speed)) Unavailable("unusable speed " + speedText);
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) Unavailable(path + ": " + std::strerror(errno));
  termios mode{};
  if (::tcgetattr(fd.get(), &mode) != 0) Unavailable(path + ": not a serial line");
  MakeRaw(mode);
  mode.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  mode.c_cflag |= CS8 | CLOCAL | CREAD;
  if (speed != B0 && (::cfsetispeed(&mode, speed) != 0 || ::cfsetospeed(&mode, speed) != 0))
    Unavailable(path + ": speed " + speedText + " refused");
  if (::tcsetattr(fd.get(), TCSANOW, &mode) != 0) Unavailable(path + ": " + std::strerror(errno));
  termios set{};
  if (speed != B0 && (::tcgetattr(fd.get(), &set) != 0 || ::cfgetospeed(&set) != speed))
    Unavailable(path + ": speed " + speedText + " refused");
  int in = fd.get();
  return std::make_unique<DescriptorLink>(in, in, std::move(fd), LinkTraits{.modemLines = true});
}

std::unique_ptr<Link> OpenStdioLine() {
  WatchEndSignals();
  BorrowDescriptors({STDIN_FILENO, STDOUT_FILENO});
  return std::make_unique<DescriptorLink>(STDIN_FILENO, STDOUT_FILENO, UniqueFd{},
                                          LinkTraits{.endsOnHangUpSignal = true});
}

std::unique_ptr<Link> OpenInheritedLine(int fd) {
  BorrowDescriptors({fd});
  return std::make_unique<DescriptorLink>(fd, fd, UniqueFd{}, LinkTraits{});
}

}  // namespace zarvo

namespace zarvo {

std::unique_ptr<Link> OpenSocketLine(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) Unavailable("descriptor " + std::to_string(fd) + " is not open");
  if (!S_ISSOCK(status.st_mode)) Unavailable("descriptor " + std::to_string(fd) + " is not a socket");
  return OpenInheritedLine(fd);
}

std::unique_ptr<Link> OpenTelnetLine(int fd) { return std::make_unique<TelnetLink>(OpenSocketLine(fd)); }

std::unique_ptr<Link> OpenConnectBackLine(const std::string& hostAndPort) {
  UniqueFd fd = ConnectBack(hostAndPort);
  int connected = fd.get();
  return std::make_unique<DescriptorLink>(connected, connected, std::move(fd), LinkTraits{});
}

}  // namespace zarvo
