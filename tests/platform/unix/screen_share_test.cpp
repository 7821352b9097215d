// The door's side of watching on real sockets: where the socket is made and
// with which permissions, stale sockets, one watcher at a time, keys in, and
// a watcher that stalls or goes away never holding the door up.
#include "platform/unix/screen_share.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstring>

#include "platform/unix/real_console.h"
#include "platform/unix/poll_wait.h"
#include "platform/unix/watch_places.h"
#include "tests/support/failing_listing.h"
#include "tests/support/temp_dir.h"

namespace zarvo {
namespace {

using watch::Message;
using watch::MessageType;

watch::CallSummary Call() {
  watch::CallSummary call;
  call.node = "3";
  call.caller = "JOHN DOE";
  call.minutesLeft = 25;
  return call;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

UniqueFd Connect(const std::string& path) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  return fd;
}

// One turn of the door's wait, as the console runs it.
void Turn(ScreenShare& share, const CellScreen& screen, double seconds = 0.2) {
  pollfd waits[ScreenShare::kMostWaits];
  nfds_t count = share.addWaits(waits);
  PollFor(waits, count, seconds);
  share.handleWaits(waits, count, screen);
  share.show(screen);
}

// The messages a peer has been sent so far.
std::vector<Message> Received(int fd, watch::MessageReader& reader) {
  std::vector<Message> messages;
  while (ReadableWithin(fd, 0.2)) {
    char bytes[65536];
    ssize_t n = ::recv(fd, bytes, sizeof bytes, 0);
    if (n <= 0) break;
    reader.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  }
  while (std::optional<Message> message = reader.next()) messages.push_back(std::move(*message));
  return messages;
}

TEST(WatchPlaces, SocketNamesCarryAPlainNodeNumberAndTheProcess) {
  struct Case {
    std::string node, name, nodeRead;
  } cases[] = {
      {"3", "node3-42.sock", "3"},     {"", "door-42.sock", ""},
      {"../x", "door-42.sock", ""},    {"123456", "door-42.sock", ""},
      {"12 ", "door-42.sock", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WatchSocketName(c.node, 42), c.name) << c.node;
    EXPECT_EQ(NodeOfSocket("/tmp/zarvo-0/" + c.name), c.nodeRead) << c.name;
  }
  EXPECT_EQ(NodeOfSocket("node3-x.sock"), "") << "no door's socket";
  EXPECT_EQ(NodeOfSocket("node3-42.txt"), "");
}

class ScreenShareTest : public ::testing::Test {
 protected:
  std::string Place(const std::string& name) { return dir.path() + "/" + name; }
  std::unique_ptr<ScreenShare> Offer(std::vector<std::string> places) {
    return ScreenShare::Offer(places, Call);
  }
  TempDir dir;
  CellScreen screen;
};

TEST_F(ScreenShareTest, SocketIsMadeInAPrivateDirectoryAndRemovedAtTheEnd) {
  std::string place = Place("zarvo");
  std::string path;
  {
    auto share = Offer({place});
    ASSERT_TRUE(share);
    path = share->path();
    EXPECT_EQ(path, place + "/node3-" + std::to_string(::getpid()) + ".sock");
    EXPECT_EQ(ModeOf(place), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_FALSE(share->watched());
  }
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

TEST_F(ScreenShareTest, PlacesThatAreNotPrivateOrTooLongArePassedOver) {
  std::string open = Place("open");
  ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
  std::string link = Place("link");
  std::string target = Place("target");
  ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  std::string tooLong = Place(std::string(110, 'x'));
  // The home's place is made with its parent (~/.cache) when that is missing.
  std::string good = Place("home/good");
  std::vector<std::string> refused;
  auto share = ScreenShare::Offer({open, link, tooLong, good}, Call, &refused);
  ASSERT_TRUE(share);
  EXPECT_EQ(share->path().rfind(good + "/", 0), 0u) << share->path();
  EXPECT_EQ(ModeOf(open), 0755u) << "a directory of the sysop's is left as it was";
  EXPECT_EQ(refused, (std::vector<std::string>{open + " (other users may open it (mode 0755))",
                                               link + " (it is a link)"}));
  // With no usable place the call goes on unwatched.
  EXPECT_FALSE(Offer({open, Place("missing/deeper/below")}));
}

TEST_F(ScreenShareTest, SocketsOfEndedDoorsAreRemoved) {
  std::string place = Place("zarvo");
  ASSERT_TRUE(PreparePrivateDirectory(place));
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  std::string stale = place + "/node1-" + std::to_string(ended) + ".sock";
  {
    // A socket file left behind by a door that was killed.
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  std::string other = place + "/notes.txt";
  ASSERT_EQ(::close(::open(other.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
  // A door's start does not look: it costs the same beside any number.
  auto share = Offer({place});
  ASSERT_TRUE(share);
  EXPECT_EQ(::access(stale.c_str(), F_OK), 0);
  // The watcher's look at its own place sweeps them.
  EXPECT_EQ(DoorSocketsIn(place, true), std::vector<std::string>{share->path()});
  EXPECT_NE(::access(stale.c_str(), F_OK), 0);
  EXPECT_EQ(::access(other.c_str(), F_OK), 0) << "only door sockets are removed";

  // A place that cannot be read to its end is named, not taken for empty.
  std::vector<std::string> unreadable;
  DoorSocketsIn(place, false, &unreadable);
  EXPECT_TRUE(unreadable.empty());
  ASSERT_EQ(::close(::open((place + "/door.sys").c_str(), O_CREAT | O_WRONLY, 0600)), 0);
  DoorSocketsIn(place, false, &unreadable, FailAtDoorSys);
  EXPECT_EQ(unreadable, std::vector<std::string>{place});
}

TEST_F(ScreenShareTest, OneWatcherAtATimeWithItsKeys) {
  auto share = Offer({Place("zarvo")});
  ASSERT_TRUE(share);
  screen.write("hello");
  UniqueFd first = Connect(share->path());
  Turn(*share, screen);
  ASSERT_TRUE(share->watched());
  watch::MessageReader firstReader;
  std::vector<Message> messages = Received(first.get(), firstReader);
  ASSERT_GE(messages.size(), 2u);
  ASSERT_EQ(messages[0].type, MessageType::kCall);
  std::optional<watch::CallSummary> call = watch::DecodeCall(messages[0].payload);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->caller, "JOHN DOE");
  EXPECT_EQ(call->doorPid, ::getpid());
  EXPECT_EQ(messages[1].type, MessageType::kCells);

  UniqueFd second = Connect(share->path());
  Turn(*share, screen);
  watch::MessageReader secondReader;
  messages = Received(second.get(), secondReader);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].type, MessageType::kCall);
  EXPECT_EQ(messages[1].type, MessageType::kRefused);
  EXPECT_NE(messages[1].payload.find("already watched by " + UserName(::geteuid())), std::string::npos)
      << messages[1].payload;

  std::string keys = watch::EncodeKey(SpecialKey(scan::kF7)) + watch::EncodeKey(SpecialKey(scan::kF10));
  ASSERT_EQ(::write(first.get(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  Turn(*share, screen);
  ASSERT_TRUE(share->hasKey());
  EXPECT_EQ(share->takeKey(), SpecialKey(scan::kF7));
  EXPECT_FALSE(share->hasKey()) << "F10 never comes from a watcher";

  // The watcher goes away: the next one is welcome.
  first.reset();
  Turn(*share, screen);
  EXPECT_FALSE(share->watched());
  UniqueFd third = Connect(share->path());
  Turn(*share, screen);
  EXPECT_TRUE(share->watched());

  share->end(screen, "the caller hung up");
  watch::MessageReader thirdReader;
  messages = Received(third.get(), thirdReader);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().type, MessageType::kEnded);
  EXPECT_EQ(messages.back().payload, "the caller hung up");
  EXPECT_FALSE(share->watched());
}

TEST_F(ScreenShareTest, AStalledWatcherNeverHoldsTheDoorUp) {
  auto share = Offer({Place("zarvo")});
  ASSERT_TRUE(share);
  UniqueFd stalled = Connect(share->path());
  Turn(*share, screen);
  ASSERT_TRUE(share->watched());
  // Thousands of whole-screen changes to a watcher that reads nothing.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3000; ++i) {
    screen.setColours(i % 16, 0);
    screen.clearAll();
    screen.write(std::string(2000, static_cast<char>('A' + i % 26)));
    share->show(screen);
  }
  share->end(screen, "the caller's time ran out");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 2.0);
  EXPECT_FALSE(share->watched());
}

}  // namespace
}  // namespace zarvo

namespace zarvo {
namespace {

// The console of a headless door with its screen offered: the watcher's key
// wakes the console's one wait and comes out as a local key, and the
// watcher sees what the door drew before it slept.
TEST(WatchedConsole, AWatchersKeyWakesTheWaitAndIsALocalKey) {
  TempDir runtime;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  std::string savedValue = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  auto console = MakeSystemConsole(true, kEndGraceSeconds);
  console->offerToWatchers(Call);
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
  std::vector<std::string> sockets = DoorSocketsIn(runtime.path() + "/zarvo", false);
  ASSERT_EQ(sockets.size(), 1u);
  UniqueFd watcher = Connect(sockets[0]);
  console->screen().write("drawn before the wait");
  std::thread presser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string key = watch::EncodeKey(SpecialKey(scan::kF7));
    [[maybe_unused]] ssize_t n = ::write(watcher.get(), key.data(), key.size());
  });
  // The watcher's coming ends a wait too (what is due changes), so wait as
  // the door does: again until the key is there.
  auto start = std::chrono::steady_clock::now();
  PcKey key;
  double slept = 0;
  while (key.empty() && slept < 5) {
    console->sleep(5, true, nullptr);
    key = console->pollKey();
    slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  presser.join();
  EXPECT_LT(slept, 2.0);
  EXPECT_EQ(key, SpecialKey(scan::kF7));
  watch::MessageReader reader;
  CellScreen copy;
  for (const Message& message : Received(watcher.get(), reader)) {
    if (message.type == MessageType::kCall) continue;
    ASSERT_TRUE(watch::ApplyToScreen(message, copy));
  }
  EXPECT_EQ(copy.rowText(1).substr(0, 21), "drawn before the wait");
}

}  // namespace
}  // namespace zarvo
