#pragma once
// What a door and its watcher (`zarvo30 --watch`) say to each other over a
// local socket, apart from how the bytes travel: the door sends a summary of
// the call, then its local screen as runs of changed cells, the cursor and
// the bell, and at the end how the call ended; the watcher sends PC keys.
//
// Every message is a type byte, a payload length of two bytes (high byte
// first) and the payload.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cell_screen.h"
#include "platform/pc_key.h"

namespace zarvo::watch {

enum class MessageType : std::uint8_t {
  kCall = 'C',     // door: the call's summary, the first message of every connection
  kCells = 'S',    // door: runs of cells (row, column, count, then character and attribute each)
  kCursor = 'P',   // door: cursor row, column, visibility and shape
  kBell = 'B',     // door: the bell rang
  kRefused = 'R',  // door: this watcher may not watch, and why (then the door hangs up)
  kEnded = 'E',    // door: the call has ended, and how (then the door hangs up)
  kKey = 'K',      // watcher: one PC key
};

struct Message {
  MessageType type;
  std::string payload;
};

constexpr std::size_t kLargestPayload = 0xFFFF;

// One whole message; a payload past kLargestPayload is cut there.
std::string Encode(MessageType type, std::string_view payload = {});

// Splits received bytes into messages. A type it does not know, or more
// bytes held than a message can have, breaks the stream for good.
class MessageReader {
 public:
  void feed(std::string_view bytes);
  std::optional<Message> next();
  bool broken() const { return broken_; }

 private:
  std::string held_;
  bool broken_ = false;
};

// What the list of running calls shows of one, and who runs it.
struct CallSummary {
  std::string node;  // empty when the drop file names none
  std::string caller;
  int minutesLeft = 0;
  long secondsOn = 0;  // since the door started the call
  long doorPid = 0;
  std::string doorUser;
};
std::string EncodeCall(const CallSummary& call);
std::optional<CallSummary> DecodeCall(std::string_view payload);

std::string EncodeKey(const PcKey& key);
// A key message's key; empty when it is not one key.
PcKey DecodeKey(std::string_view payload);

// The door's side of one watcher's screen: what the watcher was last sent,
// so that only changes travel.
class ScreenSender {
 public:
  // Messages that bring the watcher's copy to `screen`; the first call sends
  // every cell. Empty when nothing changed.
  std::string update(const CellScreen& screen);

 private:
  CellScreen sent_;
  bool sentAny_ = false;
};

// The watcher's side: a screen message applied to its copy. False for a
// message that is no screen message or is malformed (the copy may then be
// partly changed; the stream is not to be trusted further).
bool ApplyToScreen(const Message& message, CellScreen& copy);

// The door's side of one watcher, apart from the socket: the stream to send
// and the keys received. The watcher's keys are the sysop's keys, except F10:
// the shell would run in the door's process, not on the watcher's terminal.
class WatchSession {
 public:
  // Keys beyond this many waiting are dropped, as a full keyboard buffer drops them.
  static constexpr std::size_t kWaitingKeysLimit = 256;

  std::string start(const CallSummary& call, const CellScreen& screen);
  std::string show(const CellScreen& screen) { return sender_.update(screen); }
  static std::string ring() { return Encode(MessageType::kBell); }
  static std::string end(std::string_view how) { return Encode(MessageType::kEnded, how); }

  // Bytes from the watcher. False once the watcher has broken the stream
  // (the door then drops it).
  bool receive(std::string_view bytes);
  bool hasKey() const { return !keys_.empty(); }
  PcKey takeKey();

 private:
  ScreenSender sender_;
  MessageReader reader_;
  std::deque<PcKey> keys_;
};

}  // namespace zarvo::watch
