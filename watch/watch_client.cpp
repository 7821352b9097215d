// zarvo30 --watch: the running calls of this user's doors (every user's for
// root), and the local screen of the one chosen, live on this terminal with
// this terminal's keys as the sysop's keys.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/unix/real_console.h"
#include "watch/watch_client.h"
#include "platform/watch_stream.h"
#include "platform/unix/door_user.h"
#include "platform/unix/end_request.h"
#include "platform/key_decoder.h"
#include "platform/unix/poll_wait.h"
#include "platform/unix/terminal_view.h"
#include "platform/unix/unique_fd.h"
#include "platform/unix/watch_places.h"
#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

using watch::Message;
using watch::MessageType;

// How long a door may take to answer: it answers from its wait, which a
// pause of the game holds for a few seconds at most.
constexpr double kAnswerSeconds = 8.0;
constexpr double kNoticeSeconds = 3.0;
const PcKey kDetachKey(1, '\x1d');  // Ctrl+]
const std::string kGarbled = "the door sent what no door sends; the watch is over.";
const std::string kShellRefused = " F10 (the DOS shell) is not available while watching. ";

// One door's socket and what it said when asked.
struct DoorSocket {
  std::string path;
  uid_t owner = 0;
  UniqueFd socket;
  watch::MessageReader reader;
  std::deque<Message> early;  // screen messages that came with the summary
  std::optional<watch::CallSummary> call;
  std::string refusal;  // why this one may not be watched (empty: it may)
};

// Text a door sent, as it may be shown on this terminal: every control
// character (C0, DEL, C1) and every byte that is no part of a whole UTF-8
// character becomes '?', so that no socket can send this terminal a
// sequence.
std::string Printable(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x20 && lead < 0x7F) {
      shown += text[i++];
      continue;
    }
    std::size_t length = Utf8Length(lead);
    bool whole = length >= 2 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (whole && DecodeUtf8(text.substr(i, length)) >= 0xA0) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      shown += '?';
      ++i;
    }
  }
  return shown;
}

bool ReadMessage(DoorSocket& door, double seconds, Message& message) {
  double deadline = MonotonicSeconds() + seconds;
  for (;;) {
    if (std::optional<Message> next = door.reader.next()) {
      message = std::move(*next);
      return true;
    }
    double left = deadline - MonotonicSeconds();
    if (door.reader.broken() || left <= 0 || !ReadableWithin(door.socket.get(), left)) return false;
    char bytes[4096];
    ssize_t n = ::recv(door.socket.get(), bytes, sizeof bytes, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    door.reader.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
  }
}

// Connects and reads the door's first words: its summary and the start of
// its screen, or why it refuses.
void Ask(DoorSocket& door) {
  door.socket = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, door.path.c_str(), sizeof address.sun_path - 1);
  if (!door.socket ||
      ::connect(door.socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    door.refusal = error == EACCES || error == EPERM
                       ? "The call at " + door.path + " is not yours: " + WhoMayWatch(door.owner) + "."
                       : "The door at " + door.path + " does not answer (" + std::strerror(error) + ").";
    door.socket.reset();
    return;
  }
  // Only a door of the user whose place it is speaks on its socket.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(door.socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != door.owner) {
    door.refusal = "The socket " + door.path + " is not served by a door of " + UserName(door.owner) +
                   "; it is not watched.";
    door.socket.reset();
    return;
  }
  ::fcntl(door.socket.get(), F_SETFL, ::fcntl(door.socket.get(), F_GETFL) & ~O_NONBLOCK);
  Message message;
  while (ReadMessage(door, kAnswerSeconds, message)) {
    if (message.type == MessageType::kCall) {
      door.call = watch::DecodeCall(message.payload);
      if (!door.call) break;
      door.call->node = Printable(door.call->node);
      door.call->doorUser = Printable(door.call->doorUser);
    } else if (message.type == MessageType::kRefused) {
      door.refusal = Printable(message.payload);
      return;
    } else {
      // The screen has begun: this one may be watched.
      door.early.push_back(std::move(message));
      return;
    }
  }
  door.refusal = "The door at " + door.path + " did not answer.";
}

// The sockets to ask, and why other users' doors are not among them.
std::vector<DoorSocket> FindDoors(const std::string& choice, std::vector<std::string>& othersNote,
                                  std::vector<std::string>& unreadable, std::vector<std::string>& refusedPlaces) {
  std::vector<DoorSocket> doors;
  // A node chosen is found by the sockets' names: the other doors are not
  // disturbed.
  bool byNode = !choice.empty();
  // A socket that another user put there is no door of the place's user.
  auto checkOwner = [](DoorSocket& door) {
    struct stat info {};
    if (::lstat(door.path.c_str(), &info) == 0 && info.st_uid != door.owner)
      door.refusal = "The socket " + door.path + " belongs to " + UserName(info.st_uid) + ", not to " +
                     UserName(door.owner) + "; it is not watched.";
  };
  auto take = [&](const std::string& dir, uid_t owner, bool own) {
    for (const std::string& path : DoorSocketsIn(dir, own, &unreadable)) {
      if (byNode && NodeOfSocket(path) != choice) continue;
      if (std::any_of(doors.begin(), doors.end(), [&](const DoorSocket& d) { return d.path == path; }))
        continue;
      DoorSocket door;
      door.path = path;
      door.owner = owner;
      checkOwner(door);
      doors.push_back(std::move(door));
    }
  };
  uid_t me = DoorUser();
  if (choice.find('/') != std::string::npos) {
    DoorSocket door;
    door.path = choice;
    struct stat info {};
    std::string dir = choice.substr(0, choice.rfind('/'));
    door.owner = ::stat(dir.empty() ? "/" : dir.c_str(), &info) == 0 ? info.st_uid : me;
    checkOwner(door);
    doors.push_back(std::move(door));
    return doors;
  }
  for (const std::string& dir : OwnWatchDirectories()) {
    if (IsPrivateDirectoryOf(dir, me)) {
      take(dir, me, true);
    } else if (std::string why = WhyNotPrivate(dir, me); !why.empty()) {
      refusedPlaces.push_back(dir + " is not used: " + why);
    }
  }
  for (const WatchDirectory& place : EveryUsersWatchDirectories(&unreadable)) {
    if (me == 0) {
      take(place.path, place.owner, false);
    } else if (place.owner != me) {
      othersNote.push_back(place.path + " (" + UserName(place.owner) + ")");
    }
  }
  return doors;
}

std::string Duration(long seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

std::string NodeText(const watch::CallSummary& call) {
  return call.node.empty() ? "-" : call.node;
}

void PrintList(const std::vector<DoorSocket>& doors) {
  std::printf("     Node  Caller                     Left      On for\n");
  for (std::size_t i = 0; i < doors.size(); ++i) {
    const watch::CallSummary& call = *doors[i].call;
    std::printf("%3zu  %-4s  %-25s  %3d min  %7s", i + 1, NodeText(call).c_str(),
                Utf8FromCp437(call.caller.substr(0, 25)).c_str(), call.minutesLeft,
                Duration(call.secondsOn).c_str());
    std::printf("\n");
    // On a row of its own, so the list fits an 80-column terminal.
    if (!doors[i].refusal.empty()) std::printf("           %s\n", doors[i].refusal.c_str());
  }
  std::fflush(stdout);
}

// The number the sysop types; 0 to leave.
std::size_t AskWhich(std::size_t count) {
  std::printf("Watch which call (1-%zu, Enter to leave)? ", count);
  std::fflush(stdout);
  // From stdio's buffer of standard input, as the list went out by stdio.
  char* typed = nullptr;
  std::size_t room = 0;
  const ssize_t length = ::getline(&typed, &room, stdin);
  std::string answer(typed ? typed : "", length > 0 ? static_cast<std::size_t>(length) : 0);
  std::free(typed);
  if (length <= 0) return 0;
  if (answer.back() == '\n') answer.pop_back();
  std::size_t number = 0;
  for (char ch : answer) {
    if (ch < '0' || ch > '9') return 0;
    number = std::min<std::size_t>(number * 10 + static_cast<std::size_t>(ch - '0'), count + 1);
  }
  return number <= count ? number : 0;
}

// How a watch ended, for the line after it.
struct Ending {
  enum Kind { kDetached, kCallEnded, kDoorGone, kFault } kind = kDetached;
  std::string text;  // how the call ended, or the fault
};

// The watch itself: the door's screen on this terminal, these keys to the door.
class Watching {
 public:
  Watching(DoorSocket& door, TerminalView& view) : door_(door), view_(view) {}

  Ending run() {
    for (const Message& message : door_.early)
      if (!apply(message)) return ending_;
    for (;;) {
      draw();
      pollfd waits[3] = {{door_.socket.get(), POLLIN, 0},
                         {view_.keyDescriptor(), POLLIN, 0},
                         {EndWakeDescriptor(), POLLIN, 0}};
      PollFor(waits, EndWakeDescriptor() >= 0 ? 3 : 2, nextDeadline());
      // A signal to end (or this terminal hanging up) detaches.
      if (DrainEndWake() || EndRequested()) return ending_;
      if (waits[0].revents && !readDoor()) return ending_;
      if (waits[1].revents && !readKeys()) return ending_;
      if (!sendKeys()) return ending_;
    }
  }

 private:
  // False once the watch is over.
  bool apply(const Message& message) {
    switch (message.type) {
      case MessageType::kBell:
        view_.ring();
        return true;
      case MessageType::kEnded:
        ending_ = {Ending::kCallEnded, Printable(message.payload)};
        return false;
      case MessageType::kRefused:
        ending_ = {Ending::kFault, Printable(message.payload)};
        return false;
      default:
        if (ApplyToScreen(message, copy_)) return true;
        ending_ = {Ending::kFault, kGarbled};
        return false;
    }
  }

  void draw() {
    CellScreen shown = copy_;
    if (noticeUntil_ > MonotonicSeconds()) {
      for (std::size_t i = 0; i < kShellRefused.size(); ++i)
        shown.put(CellScreen::kRows, static_cast<int>(i) + 1,
                  static_cast<std::uint8_t>(kShellRefused[i]), MakeAttribute(pc_colour::kBrightWhite, pc_colour::kRed));
    }
    view_.show(shown);
  }

  // Seconds until the notice goes or a held Esc is decided; nothing else is due.
  double nextDeadline() const {
    double now = MonotonicSeconds();
    double wait = 3600;
    if (noticeUntil_ > now) wait = std::min(wait, noticeUntil_ - now);
    if (decoder_.holding())
      wait = std::min(wait, KeyDecoder::kEscapeWaitSeconds - (now - lastKeyByteAt_));
    return std::max(wait, 0.0);
  }

  bool readDoor() {
    char bytes[8192];
    ssize_t n = ::recv(door_.socket.get(), bytes, sizeof bytes, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
      ending_.kind = Ending::kDoorGone;
      return false;
    }
    if (n > 0) door_.reader.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    while (std::optional<Message> message = door_.reader.next())
      if (!apply(*message)) return false;
    if (!door_.reader.broken()) return true;
    ending_ = {Ending::kFault, kGarbled};
    return false;
  }

  bool readKeys() {
    char bytes[64];
    ssize_t n = ::read(view_.keyDescriptor(), bytes, sizeof bytes);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      lastKeyByteAt_ = MonotonicSeconds();
    }
    return true;
  }

  // The keys decoded so far go to the door, but for the watcher's own two.
  bool sendKeys() {
    decoder_.quietFor(MonotonicSeconds() - lastKeyByteAt_);
    while (decoder_.hasKey()) {
      PcKey key = decoder_.takeKey();
      noticeUntil_ = -1;
      if (key == kDetachKey) return false;
      if (key == SpecialKey(scan::kF10)) {
        noticeUntil_ = MonotonicSeconds() + kNoticeSeconds;
        continue;
      }
      std::string message = watch::EncodeKey(key);
      if (!WriteWhole(door_.socket.get(), message.data(), message.size())) {
        ending_.kind = Ending::kDoorGone;
        return false;
      }
    }
    return true;
  }

  DoorSocket& door_;
  TerminalView& view_;
  CellScreen copy_;
  KeyDecoder decoder_;
  double lastKeyByteAt_ = 0;
  double noticeUntil_ = -1;
  Ending ending_;
};

std::string CallName(const watch::CallSummary& call) {
  return call.node.empty() ? "the call of process " + std::to_string(call.doorPid)
                           : "the call on node " + call.node;
}

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

int WatchRunningCall(const std::string& choice) {
  std::vector<std::string> othersNote, unreadable, refusedPlaces;
  std::vector<DoorSocket> doors = FindDoors(choice, othersNote, unreadable, refusedPlaces);
  for (const std::string& place : refusedPlaces) std::fprintf(stderr, "zarvo30: %s.\n", place.c_str());
  for (const std::string& place : unreadable)
    std::fprintf(stderr, "zarvo30: %s could not be read to its end: a call there may be missing.\n",
                 place.c_str());
  for (DoorSocket& door : doors)
    if (door.refusal.empty()) Ask(door);
  // Only calls that said who they are are listed; refusals without a
  // summary (another user's door, one that does not answer) are said apart.
  std::vector<DoorSocket> calls;
  std::vector<std::string> refusals;
  for (DoorSocket& door : doors) {
    if (door.call) {
      calls.push_back(std::move(door));
    } else {
      refusals.push_back(door.refusal);
    }
  }
  bool byNode = !choice.empty() && choice.find('/') == std::string::npos;
  if (calls.empty()) {
    for (const std::string& refusal : refusals) std::fprintf(stderr, "zarvo30: %s\n", refusal.c_str());
    if (refusals.empty()) {
      std::fprintf(stderr, "zarvo30: no call%s is running that you may watch.\n",
                   byNode ? (" on node " + choice).c_str() : "");
      for (const std::string& place : othersNote)
        std::fprintf(stderr, "zarvo30: the doors in %s belong to another user: only that user or root may watch them.\n",
                     place.c_str());
    }
    return 1;
  }
  if (!StandardIoIsTerminal()) {
    for (DoorSocket& door : calls) door.socket.reset();
    PrintList(calls);
    std::fprintf(stderr, "zarvo30: --watch needs a terminal to show a call on.\n");
    return 1;
  }
  std::size_t chosen = 1;
  if (calls.size() > 1) {
    // None is held while the sysop chooses; the one chosen is asked afresh.
    for (DoorSocket& door : calls) door.socket.reset();
    PrintList(calls);
    chosen = AskWhich(calls.size());
    if (chosen == 0) return 0;
  }
  DoorSocket& door = calls[chosen - 1];
  if (!door.socket) {
    DoorSocket fresh;
    fresh.path = door.path;
    fresh.owner = door.owner;
    door = std::move(fresh);
    Ask(door);
  }
  if (!door.refusal.empty() || !door.call) {
    if (door.call && calls.size() == 1) PrintList(calls);
    std::fprintf(stderr, "zarvo30: %s\n", door.refusal.c_str());
    return 1;
  }
  std::unique_ptr<TerminalView> view = TerminalView::Open();
  if (!view) {
    std::fprintf(stderr, "zarvo30: this terminal cannot show the call.\n");
    return 1;
  }
  std::string name = CallName(*door.call);
  Ending ending = Watching(door, *view).run();
  view.reset();
  switch (ending.kind) {
    case Ending::kDetached:
      std::printf("Stopped watching %s; the call goes on.\n", name.c_str());
      break;
    case Ending::kCallEnded:
      std::printf("%s has ended: %s.\n", Capitalised(name).c_str(), ending.text.c_str());
      break;
    case Ending::kDoorGone:
      std::printf("%s is gone: its door went away without saying how the call ended.\n",
                  Capitalised(name).c_str());
      break;
    case Ending::kFault:
      std::fprintf(stderr, "zarvo30: %s\n", ending.text.c_str());
      return 1;
  }
  return 0;
}

}  // namespace zarvo
