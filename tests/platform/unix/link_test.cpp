#include <signal.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/run_error.h"
#include "platform/unix/real_console.h"
#include "platform/unix/real_lines.h"
#include "platform/unix/connect_back.h"
#include "platform/unix/descriptor_link.h"
#include "platform/unix/line_setup.h"
#include "platform/unix/poll_wait.h"
#include "tests/support/error_code_of.h"
#include "tests/platform/unix/pty_pair.h"

namespace zarvo {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// What the link receives within `seconds`, up to `want` bytes.
std::string Receive(Link& link, std::size_t want, double seconds = 2.0) {
  std::string got;
  double end = MonotonicSeconds() + seconds;
  while (got.size() < want && MonotonicSeconds() < end) {
    if (link.hasInput()) {
      got += link.readChar();
    } else {
      ReadableWithin(link.waitDescriptor(), 0.05);
    }
  }
  return got;
}

bool CarrierGoneWithin(Link& link, double seconds) {
  double end = MonotonicSeconds() + seconds;
  while (MonotonicSeconds() < end) {
    if (!link.carrierPresent()) return true;
    ReadableWithin(link.waitDescriptor(), 0.05);
  }
  return false;
}

TEST(SerialLine, PassesEveryByteUnchangedBothWays) {
  PtyPair pty;
  auto link = OpenSerialLine(pty.slavePath, LineSpeed("9600"));
  std::string bytes = AllBytes() + "\r\n\x03\x13\x11";
  link->send(bytes);
  link->flush();
  EXPECT_EQ(pty.readMaster(bytes.size()), bytes);
  ASSERT_EQ(::write(pty.master.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(Receive(*link, bytes.size()), bytes);
  EXPECT_TRUE(link->carrierPresent());
}

TEST(SerialLine, CarrierLastsUntilTheOtherSideHangsUp) {
  PtyPair pty;
  auto link = OpenSerialLine(pty.slavePath, LineSpeed());
  link->raiseDtr();  // a pseudo-terminal has no DTR: harmless
  EXPECT_TRUE(link->carrierPresent());
  pty.hangUp();
  EXPECT_TRUE(CarrierGoneWithin(*link, 2.0));
  link->send("after the hang-up");  // dropped, not an error
  link->flush();
  EXPECT_FALSE(link->carrierPresent());
}

TEST(SerialLine, SetsTheSpeedRawEightBitsAndKeepsDtrOnClose) {
  PtyPair pty;
  auto link = OpenSerialLine(pty.slavePath, LineSpeed("2400"));
  termios mode{};
  UniqueFd slave(::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY));
  ASSERT_EQ(::tcgetattr(slave.get(), &mode), 0);
  EXPECT_EQ(::cfgetospeed(&mode), B2400);
  EXPECT_EQ(::cfgetispeed(&mode), B2400);
  EXPECT_EQ(mode.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(mode.c_cflag & (PARENB | CSTOPB | CRTSCTS | HUPCL), 0u);
  EXPECT_NE(mode.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(mode.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(mode.c_oflag & OPOST, 0u);
}

TEST(SerialLine, EmptySpeedKeepsTheLinesSpeed) {
  PtyPair pty;
  {
    UniqueFd slave(::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY));
    termios mode{};
    ::tcgetattr(slave.get(), &mode);
    ::cfsetspeed(&mode, B19200);
    ::tcsetattr(slave.get(), TCSANOW, &mode);
  }
  auto link = OpenSerialLine(pty.slavePath, LineSpeed());
  UniqueFd slave(::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY));
  termios mode{};
  ::tcgetattr(slave.get(), &mode);
  EXPECT_EQ(::cfgetospeed(&mode), B19200);
}

TEST(SystemLinks, RefuseWhatCannotBeOpened) {
  PtyPair pty;
  auto opener = MakeSystemLinkOpener({pty.slavePath, "/nonexistent/ttyS9"});
  EXPECT_NE(opener->open(1, LineSpeed("38400")), nullptr);
  EXPECT_NE(opener->open(1, LineSpeed("115200")), nullptr);
  const std::pair<int, std::string> refused[] = {
      {1, "14400"}, {1, "fast"}, {1, "2400 "}, {2, "2400"}, {0, ""}, {3, "2400"}, {-1, ""}};
  for (const auto& line : refused)
    EXPECT_EQ(ErrorCodeOf([&] { opener->open(line.first, LineSpeed(line.second)); }), error_code::kDeviceUnavailable)
        << "port '" << line.first << "' speed '" << line.second << "'";
  for (const char* setting : {"fd:", "fd:x", "fd:999", "/dev/null" /* not a serial line */})
    EXPECT_EQ(ErrorCodeOf([&] { MakeSystemLinkOpener({setting, ""})->open(1, LineSpeed()); }),
              error_code::kDeviceUnavailable)
        << setting;
}

TEST(SystemLinks, StdioIsNamedAsSuch) {
  EXPECT_FALSE(StdioLinkConfigured({"/dev/ttyS0", ""}));
  EXPECT_TRUE(StdioLinkConfigured({"/dev/ttyS0", "stdio"}));
}

struct SocketPair {
  SocketPair() {
    int fds[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
    door = UniqueFd(fds[0]);
    caller = UniqueFd(fds[1]);
  }
  UniqueFd door, caller;
};

TEST(InheritedLine, CarriesBytesUntilThePeerCloses) {
  SocketPair sockets;
  auto link = MakeSystemLinkOpener({"", "fd:" + std::to_string(sockets.door.get())})->open(2, LineSpeed());
  std::string bytes = AllBytes();
  link->send(bytes);
  link->flush();
  std::string got(bytes.size(), '\0');
  ASSERT_EQ(::recv(sockets.caller.get(), got.data(), got.size(), MSG_WAITALL),
            static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(got, bytes);
  ::send(sockets.caller.get(), "hi\xFF", 3, 0);
  EXPECT_EQ(Receive(*link, 3), "hi\xFF");
  EXPECT_TRUE(link->carrierPresent());
  sockets.caller.reset();
  EXPECT_TRUE(CarrierGoneWithin(*link, 2.0));
  link->send("gone");  // a closed socket is a hang-up, not a crash by SIGPIPE
  link->flush();
}

TEST(InheritedLine, LeavesTheDescriptorAsItFoundIt) {
  SocketPair sockets;
  int flags = ::fcntl(sockets.door.get(), F_GETFL);
  {
    auto link = OpenInheritedLine(sockets.door.get());
    EXPECT_NE(::fcntl(sockets.door.get(), F_GETFL) & O_NONBLOCK, 0);
  }
  EXPECT_EQ(::fcntl(sockets.door.get(), F_GETFL), flags);
  EXPECT_EQ(::fcntl(sockets.door.get(), F_GETFD), 0) << "still open for the BBS";
}

TEST(DescriptorLink, ACallerWhoStopsReadingCountsAsGone) {
  SocketPair sockets;
  DescriptorLink link(sockets.door.get(), sockets.door.get(), UniqueFd{},
                      LinkTraits{.stallSeconds = 0.3});
  ::fcntl(sockets.door.get(), F_SETFL, O_NONBLOCK);
  std::string screenful(4096, 'x');
  auto start = std::chrono::steady_clock::now();
  while (link.carrierPresent() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    link.send(screenful);
  EXPECT_FALSE(link.carrierPresent());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Output waits in the queue until the door waits; a caller who hangs up
// meanwhile is still seen at the next carrier check, and what was queued
// leaves in one write.
TEST(DescriptorLink, QueuedOutputLeavesInOneWriteAndHidesNoHangUp) {
  SocketPair sockets;
  ::fcntl(sockets.door.get(), F_SETFL, O_NONBLOCK);
  DescriptorLink link(sockets.door.get(), sockets.door.get(), UniqueFd{}, LinkTraits{});
  for (int line = 0; line < 30; ++line) link.send("\x1b[1;33;40mA line of the screen\r\n");
  char probe;
  EXPECT_EQ(::recv(sockets.caller.get(), &probe, 1, MSG_DONTWAIT), -1) << "nothing before the flush";
  link.flush();
  std::string got(30 * 32, '\0');
  EXPECT_EQ(::recv(sockets.caller.get(), got.data(), got.size(), MSG_DONTWAIT),
            static_cast<ssize_t>(got.size()));
  EXPECT_TRUE(link.carrierPresent());
  link.send("half a screen");
  sockets.caller.reset();
  // The door's next wait finds the line readable, and the look then sees
  // the caller gone; no read is spent on the line before that.
  ASSERT_TRUE(ReadableWithin(link.waitDescriptor(), 1.0));
  link.markReadable();
  EXPECT_FALSE(link.carrierPresent());
}

// A line that no wait has found readable is not read: the carrier checks of
// the first screen cost no system call.
TEST(DescriptorLink, NoReadBeforeAWaitFindsInput) {
  SocketPair sockets;
  ::fcntl(sockets.door.get(), F_SETFL, O_NONBLOCK);
  DescriptorLink link(sockets.door.get(), sockets.door.get(), UniqueFd{}, LinkTraits{});
  ASSERT_EQ(::send(sockets.caller.get(), "x", 1, 0), 1);
  EXPECT_FALSE(link.hasInput()) << "read before any wait";
  ASSERT_TRUE(ReadableWithin(link.waitDescriptor(), 1.0));
  link.markReadable();
  EXPECT_TRUE(link.hasInput());
  EXPECT_EQ(link.readChar(), 'x');
}

TEST(DescriptorLink, AFloodArrivesWholeAndInOrder) {
  SocketPair sockets;
  ::fcntl(sockets.door.get(), F_SETFL, O_NONBLOCK);
  DescriptorLink link(sockets.door.get(), sockets.door.get(), UniqueFd{}, LinkTraits{});
  std::string flood;
  for (int i = 0; i < 300000; ++i) flood += static_cast<char>(i * 7 % 251);
  std::thread caller([&] {
    std::size_t sent = 0;
    while (sent < flood.size()) {
      ssize_t n = ::send(sockets.caller.get(), flood.data() + sent, flood.size() - sent, 0);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
  });
  std::string got = Receive(link, flood.size(), 10.0);
  caller.join();
  EXPECT_EQ(got.size(), flood.size());
  EXPECT_TRUE(got == flood);
}

TEST(DescriptorLink, AWriteThatFailsIsARunError) {
  UniqueFd readOnly(::open("/dev/null", O_RDONLY));
  DescriptorLink link(readOnly.get(), readOnly.get(), UniqueFd{}, LinkTraits{});
  EXPECT_EQ(ErrorCodeOf([&] {
              link.send("x");
              link.flush();
            }),
            error_code::kDeviceIoError);
}

// The stdio line takes the test process's standard input and output, so it
// runs in a child with a pseudo-terminal as both.
TEST(StdioLine, RawWhileOpenRestoredAfterAndGoneOnSigHup) {
  PtyPair pty;
  EXPECT_EXIT(
      {
        int slave = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        termios before{};
        ::tcgetattr(0, &before);
        int flags = ::fcntl(0, F_GETFL);
        {
          auto link = OpenStdioLine();
          termios raw{};
          ::tcgetattr(0, &raw);
          if (raw.c_lflag & (ICANON | ECHO | ISIG)) ::_exit(2);
          link->send("hello");
          link->flush();
          if (!link->carrierPresent()) ::_exit(3);
          ::raise(SIGHUP);
          if (link->carrierPresent()) ::_exit(4);
          if (!EndRequested()) ::_exit(5);
        }
        termios after{};
        ::tcgetattr(0, &after);
        if (after.c_lflag != before.c_lflag || after.c_iflag != before.c_iflag) ::_exit(6);
        if (::fcntl(0, F_GETFL) != flags) ::_exit(7);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// DOOR32.SYS hands the line over by its descriptor: a terminal device set
// up as any serial line, or a socket spoken to in Telnet.
TEST(HandedLine, ASerialHandleIsSetUpAsASerialLine) {
  PtyPair pty;
  UniqueFd handed(::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY));
  auto opener = MakeSystemLinkOpener({});
  auto link = opener->openHanded({HandedLine::Kind::kSerial, handed.get()}, LineSpeed("2400"));
  termios mode{};
  ASSERT_EQ(::tcgetattr(handed.get(), &mode), 0);
  EXPECT_EQ(::cfgetospeed(&mode), B2400);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  link->send("hi");
  link->flush();
  EXPECT_EQ(pty.readMaster(2), "hi");
  link.reset();
  EXPECT_EQ(::fcntl(handed.get(), F_GETFD), 0) << "the BBS's descriptor stays open";
  for (const HandedLine& bad : {HandedLine{HandedLine::Kind::kSerial, -1}, HandedLine{HandedLine::Kind::kSerial, 999},
                                HandedLine{HandedLine::Kind::kTelnet, handed.get()}})
    EXPECT_EQ(ErrorCodeOf([&] { opener->openHanded(bad, LineSpeed()); }), error_code::kDeviceUnavailable);
}

std::string ReceiveAll(int fd, std::size_t want) {
  std::string got(want, '\0');
  ssize_t n = ::recv(fd, got.data(), want, MSG_WAITALL);
  got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return got;
}

TEST(TelnetLine, DoublesIacOutAndTakesCommandsOutOfTheInput) {
  SocketPair sockets;
  auto link = MakeSystemLinkOpener({"telnet:" + std::to_string(sockets.door.get()), ""})->open(1, LineSpeed());
  link->send("Board \xff!");
  link->flush();
  EXPECT_EQ(ReceiveAll(sockets.caller.get(), 9), "Board \xff\xff!");
  const std::string caller("\xff\xfd\x01" "1\xff\xfa\x1f\x00\x50\x00\x19\xff\xf0" "7\r\0\xff\xff", 18);
  ASSERT_EQ(::send(sockets.caller.get(), caller.data(), caller.size(), 0),
            static_cast<ssize_t>(caller.size()));
  EXPECT_EQ(Receive(*link, 4), "17\r\xff");
  EXPECT_FALSE(link->hasInput());
  // Nothing is answered: the BBS has negotiated the session.
  EXPECT_FALSE(ReadableWithin(sockets.caller.get(), 0.1));
  sockets.caller.reset();
  EXPECT_TRUE(CarrierGoneWithin(*link, 2.0));
}

// A BBS that relays (Synchronet) hands over a socket on which it has taken
// Telnet out already: every byte passes as it is, 0xFF too, both ways, and
// the key after a caller's 0xFF is kept.
TEST(HandedLine, ARelayedSocketIsRawButStillMustBeASocket) {
  SocketPair sockets;
  PortLines relayed;
  relayed.handedSocketRelayed = true;
  auto opener = MakeSystemLinkOpener(relayed);
  auto link = opener->openHanded({HandedLine::Kind::kTelnet, sockets.door.get()}, LineSpeed());
  link->send("Board \xff!");
  link->flush();
  EXPECT_EQ(ReceiveAll(sockets.caller.get(), 8), "Board \xff!");
  ASSERT_EQ(::send(sockets.caller.get(), "\xff" "12", 3, 0), 3);
  EXPECT_EQ(Receive(*link, 3), "\xff" "12");
  PtyPair pty;
  UniqueFd terminal(::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY));
  EXPECT_EQ(ErrorCodeOf([&] { opener->openHanded({HandedLine::Kind::kTelnet, terminal.get()}, LineSpeed()); }),
            error_code::kDeviceUnavailable);
}

TEST(TelnetLine, RefusesWhatIsNotAnOpenSocket) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  UniqueFd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
  for (int fd : {readEnd.get(), 999})
    EXPECT_EQ(ErrorCodeOf([&] { OpenTelnetLine(fd); }), error_code::kDeviceUnavailable) << fd;
  EXPECT_EQ(::fcntl(readEnd.get(), F_GETFL) & O_NONBLOCK, 0) << "left as it was";
}

// A TCP port on the loopback, bound so that no one else takes it; until it
// listens, connecting to it is refused.
struct LoopbackPort {
  LoopbackPort() {
    listener = UniqueFd(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  void listen() { ::listen(listener.get(), 1); }
  std::string setting() const { return "127.0.0.1:" + std::to_string(port); }
  UniqueFd accept() { return UniqueFd(::accept(listener.get(), nullptr, nullptr)); }
  UniqueFd listener;
  int port = 0;
};

TEST(ConnectBackLine, ConnectsToTheBbsAndCarriesBytesRaw) {
  LoopbackPort bbs;
  bbs.listen();
  auto link = MakeSystemLinkOpener({"tcp:" + bbs.setting(), ""})->open(1, LineSpeed());
  UniqueFd caller = bbs.accept();
  ASSERT_TRUE(caller);
  std::string bytes = AllBytes();
  link->send(bytes);
  link->flush();
  EXPECT_EQ(ReceiveAll(caller.get(), bytes.size()), bytes);
  ::send(caller.get(), "\xff\xfb\x01", 3, 0);
  EXPECT_EQ(Receive(*link, 3), "\xff\xfb\x01");
  caller.reset();
  EXPECT_TRUE(CarrierGoneWithin(*link, 2.0));
}

TEST(ConnectBackLine, WaitsBrieflyForAPortThatIsNotListeningYet) {
  LoopbackPort bbs;
  std::thread listenLater([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    bbs.listen();
  });
  UniqueFd connected = ConnectBack(bbs.setting(), 3.0);
  listenLater.join();
  EXPECT_TRUE(connected);
}

TEST(ConnectBackLine, ARefusedPortOrABadSettingIsError68) {
  LoopbackPort nobody;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ErrorCodeOf([&] { ConnectBack(nobody.setting(), 0.5); }), error_code::kDeviceUnavailable);
  auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_GE(spent, std::chrono::milliseconds(400)) << "tried again";
  EXPECT_LT(spent, std::chrono::seconds(2));
  for (const char* setting : {"", "127.0.0.1", "127.0.0.1:", ":23", "127.0.0.1:port", "host.invalid:23"})
    EXPECT_EQ(ErrorCodeOf([&] { ConnectBack(setting, 0.2); }), error_code::kDeviceUnavailable) << setting;
}

}  // namespace
}  // namespace zarvo
