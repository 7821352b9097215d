#include <signal.h>
#include <sys/socket.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/unix/real_console.h"
#include "platform/unix/line_setup.h"
#include "tests/platform/unix/pty_pair.h"

namespace zarvo {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU seconds this process has used.
double CpuSeconds() {
  timespec used{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

TEST(HeadlessConsole, SleepsItsSpanWithoutWork) {
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  EXPECT_FALSE(console->hasTerminal());
  EXPECT_EQ(console->pollKey(), "");
  console->tone(1000, 0.05);
  double cpu = CpuSeconds();
  auto start = Clock::now();
  console->sleep(0.5, true, nullptr);
  EXPECT_GE(SecondsSince(start), 0.5);
  EXPECT_LT(SecondsSince(start), 1.5);
  EXPECT_LT(CpuSeconds() - cpu, 0.05);
}

TEST(HeadlessConsole, ReadsTheLocalClock) {
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  ClockReading reading = console->readClock();
  EXPECT_EQ(reading.year, local.tm_year + 1900);
  EXPECT_EQ(reading.month, local.tm_mon + 1);
  EXPECT_EQ(reading.day, local.tm_mday);
  double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  EXPECT_NEAR(reading.secondsOfDay, expected, 2.0);
}

TEST(HeadlessConsole, SleepEndsWhenTheCallerTypesOrHangsUp) {
  PtyPair pty;
  auto link = OpenSerialLine(pty.slavePath, LineSpeed());
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  std::thread caller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    [[maybe_unused]] ssize_t n = ::write(pty.master.get(), "x", 1);
  });
  auto start = Clock::now();
  console->sleep(5, false, link.get());
  caller.join();
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_TRUE(link->hasInput());
  EXPECT_EQ(link->readChar(), 'x');

  pty.hangUp();
  start = Clock::now();
  console->sleep(5, false, link.get());
  EXPECT_LT(SecondsSince(start), 2.0);
  EXPECT_FALSE(link->carrierPresent());
}

// A pause runs its span while the caller types (what is typed waits) and
// ends at once when the caller hangs up, on a terminal line and a socket.
TEST(HeadlessConsole, PauseEndsOnlyWhenTheCallerHangsUp) {
  struct Line {
    std::string kind;
    UniqueFd caller;
    std::unique_ptr<Link> link;
  };
  std::vector<Line> lines;
  PtyPair pty;
  lines.push_back({"terminal", std::move(pty.master), OpenSerialLine(pty.slavePath, LineSpeed())});
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  UniqueFd doorSide(fds[0]);
  lines.push_back({"socket", UniqueFd(fds[1]), OpenInheritedLine(fds[0])});
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  for (Line& line : lines) {
    SCOPED_TRACE(line.kind);
    auto type = [&](const char* bytes, bool thenHangUp) {
      return std::thread([&line, bytes, thenHangUp] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        [[maybe_unused]] ssize_t n = ::write(line.caller.get(), bytes, 1);
        if (thenHangUp) line.caller.reset();
      });
    };
    std::thread caller = type("x", false);
    double cpu = CpuSeconds();
    auto start = Clock::now();
    console->pause(0.6, line.link.get());
    caller.join();
    EXPECT_GE(SecondsSince(start), 0.6);
    EXPECT_LT(CpuSeconds() - cpu, 0.05);

    caller = type("y", true);
    start = Clock::now();
    console->pause(5, line.link.get());
    caller.join();
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_FALSE(line.link->carrierPresent());
    ASSERT_TRUE(line.link->hasInput());
    EXPECT_EQ(line.link->readChar(), 'x');
    // A terminal's hang-up throws away what was still on its way; a socket
    // delivers the last byte before its end.
    if (line.kind == "socket") {
      ASSERT_TRUE(line.link->hasInput());
      EXPECT_EQ(line.link->readChar(), 'y');
    }
  }
}

// A serial line's DCD drop shows on no descriptor: the wait looks at the
// carrier as often as the line asks.
TEST(HeadlessConsole, SleepLooksAtACarrierThatNoDescriptorReports) {
  struct ModemLine : Link {
    Clock::time_point dropsAt = Clock::now() + std::chrono::milliseconds(300);
    void send(std::string_view) override {}
    void flush() override {}
    bool hasInput() override { return false; }
    char readChar() override { return '\0'; }
    bool carrierPresent() override { return Clock::now() < dropsAt; }
    void raiseDtr() override {}
    int waitDescriptor() const override { return -1; }
    double carrierLookSeconds() const override { return 0.2; }
  } line;
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  auto start = Clock::now();
  console->sleep(30, false, &line);
  EXPECT_GE(SecondsSince(start), 0.3);
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST(HeadlessConsole, RunShellReturnsAtOnce) {
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  auto start = Clock::now();
  console->runShell();
  EXPECT_LT(SecondsSince(start), 0.5);
}

// Signals go to the whole test process, so these run in children.
TEST(EndRequest, SigtermWakesTheSleepAndIsRemembered) {
  EXPECT_EXIT(
      {
        auto console = MakeSystemConsole(true, kEndGraceSeconds);
        if (EndRequested()) ::_exit(2);
        std::thread bbs([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::kill(::getpid(), SIGTERM);
        });
        auto start = Clock::now();
        console->sleep(30, false, nullptr);
        bbs.join();
        if (SecondsSince(start) > 5) ::_exit(3);
        if (!EndRequested()) ::_exit(4);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(EndRequest, AProgramThatSleepsOnRegardlessIsEndedByTheSignal) {
  for (double grace : {kEndGraceSeconds, 0.0}) {
    SCOPED_TRACE(grace);
    auto start = Clock::now();
    EXPECT_EXIT(
        {
          auto console = MakeSystemConsole(true, grace);
          ::raise(SIGHUP);
          for (;;) console->sleep(3600, true, nullptr);
        },
        ::testing::KilledBySignal(SIGHUP), "");
    EXPECT_GE(SecondsSince(start), grace);
    EXPECT_LT(SecondsSince(start), grace + 3);
  }
}

// Sleeps that carry on through signals, as a stuck program's would.
void SleepThroughSignals(double seconds) {
  timespec left{};
  left.tv_sec = static_cast<time_t>(seconds);
  left.tv_nsec = static_cast<long>((seconds - static_cast<double>(left.tv_sec)) * 1e9);
  while (::nanosleep(&left, &left) != 0) {
  }
}

// Signals nobody means as an end end nothing: SIGUSR1, SIGUSR2, and a
// SIGALRM that is not the grace's own timer, before an end request or
// during its grace. The timer itself still ends the program on time.
TEST(EndRequest, StraySignalsEndNothingAndTheGraceKeepsItsTime) {
  constexpr double kGrace = 2.0;
  auto start = Clock::now();
  EXPECT_EXIT(
      {
        auto console = MakeSystemConsole(true, kGrace);
        for (int stray : {SIGUSR1, SIGUSR2, SIGALRM}) ::raise(stray);
        if (EndRequested()) ::_exit(2);
        ::raise(SIGTERM);
        SleepThroughSignals(0.5);
        ::raise(SIGALRM);
        SleepThroughSignals(5);
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_GE(SecondsSince(start), kGrace);
  EXPECT_LT(SecondsSince(start), kGrace + 3);
}

// Stuck where no sleep looks at the request (here a wait that carries on
// through signals; in life an open, a lock or a write), the program is ended all the
// same once the grace is over, and the caller's terminal it made raw is put
// back.
TEST(EndRequest, AProgramStuckOutsideItsSleepsIsEndedWithItsLineRestored) {
  PtyPair pty;
  constexpr double kGrace = 1.0;
  auto start = Clock::now();
  EXPECT_EXIT(
      {
        int slave = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        auto line = OpenStdioLine();
        auto console = MakeSystemConsole(true, kGrace);
        ::raise(SIGTERM);
        // Five seconds of a wait that carries on through signals, then give up.
        SleepThroughSignals(5);
        ::_exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_GE(SecondsSince(start), kGrace);
  EXPECT_LT(SecondsSince(start), kGrace + 3);
  UniqueFd slave{::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY)};
  termios mode{};
  ASSERT_EQ(::tcgetattr(slave.get(), &mode), 0);
  EXPECT_TRUE(mode.c_lflag & ECHO) << "the line was left raw";
}

// The console on a real terminal: a child takes a pseudo-terminal as its
// standard input and output; the test reads what reached the terminal.
TEST(TerminalConsole, DrawsCellsAsGlyphsAndRingsOncePerBurst) {
  PtyPair pty;
  EXPECT_EXIT(
      {
        int slave = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::setenv("TERM", "xterm-256color", 1);
        auto console = MakeSystemConsole(false, kEndGraceSeconds);
        if (!console->hasTerminal()) ::_exit(2);
        const std::string callerBytes = "\x1B]0;t\x07\x1B[2J";
        for (std::size_t i = 0; i < callerBytes.size(); ++i)
          console->screen().put(2, 1 + static_cast<int>(i), callerBytes[i], 0x07);
        console->screen().put(1, 1, 201, 0x1F);
        for (int hertz : {1000, 1500, 600}) console->tone(hertz, kTickSeconds);  // one chirp
        console->sleep(0.6, false, nullptr);
        console->tone(1000, kTickSeconds);  // a second chirp, later
        console->present();
        console.reset();
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::string shown = pty.readMaster(1 << 20, 0.5);
  EXPECT_NE(shown.find("\xE2\x95\x94"), std::string::npos) << "the double corner as UTF-8";
  EXPECT_NE(shown.find("\xE2\x86\x90]0;t\xE2\x80\xA2\xE2\x86\x90[2J"), std::string::npos)
      << "the caller's bytes as glyphs";
  EXPECT_EQ(shown.find("\x1B]"), std::string::npos) << "an OSC reached the terminal";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\a'), 2) << "one bell per chirp";
}

}  // namespace
}  // namespace zarvo
