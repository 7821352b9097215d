#include "platform/watch_stream.h"

#include <charconv>
#include <vector>

namespace zarvo::watch {

namespace {

constexpr std::size_t kHeaderSize = 3;
// Fields of the call's summary are cut at this length.
constexpr std::size_t kLongestField = 255;

bool KnownType(std::uint8_t type) {
  switch (static_cast<MessageType>(type)) {
    case MessageType::kCall:
    case MessageType::kCells:
    case MessageType::kCursor:
    case MessageType::kBell:
    case MessageType::kRefused:
    case MessageType::kEnded:
    case MessageType::kKey:
      return true;
  }
  return false;
}

char Byte(int value) { return static_cast<char>(static_cast<std::uint8_t>(value)); }

void PutField(std::string& out, std::string_view field) {
  field = field.substr(0, kLongestField);
  out += Byte(static_cast<int>(field.size()));
  out += field;
}

// Reads one field from the front of `in`; false when it is short.
bool TakeField(std::string_view& in, std::string& field) {
  if (in.empty()) return false;
  std::size_t length = static_cast<std::uint8_t>(in[0]);
  if (in.size() < 1 + length) return false;
  field.assign(in.substr(1, length));
  in.remove_prefix(1 + length);
  return true;
}

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool SameCursor(const CellScreen& a, const CellScreen& b) {
  return a.cursorRow() == b.cursorRow() && a.cursorCol() == b.cursorCol() &&
         a.cursorVisible() == b.cursorVisible() && a.cursorStartLine() == b.cursorStartLine() &&
         a.cursorEndLine() == b.cursorEndLine();
}

// Runs of the cells of `now` that differ from `before` (every cell when
// `all`); an unchanged cell between two changed ones joins them, as it costs
// less than a run's own three bytes.
std::string CellRuns(const CellScreen& before, const CellScreen& now, bool all) {
  std::string runs;
  for (int row = 1; row <= CellScreen::kRows; ++row) {
    int col = 1;
    while (col <= CellScreen::kCols) {
      auto changed = [&](int c) { return all || before.cell(row, c) != now.cell(row, c); };
      if (!changed(col)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < CellScreen::kCols &&
             (changed(end + 1) || (end + 2 <= CellScreen::kCols && changed(end + 2))))
        ++end;
      runs += Byte(row);
      runs += Byte(col);
      runs += Byte(end - col + 1);
      for (int c = col; c <= end; ++c) {
        runs += static_cast<char>(now.cell(row, c).ch);
        runs += static_cast<char>(now.cell(row, c).attr);
      }
      col = end + 1;
    }
  }
  return runs;
}

bool ApplyCells(std::string_view runs, CellScreen& copy) {
  while (!runs.empty()) {
    if (runs.size() < 3) return false;
    int row = static_cast<std::uint8_t>(runs[0]);
    int col = static_cast<std::uint8_t>(runs[1]);
    int count = static_cast<std::uint8_t>(runs[2]);
    runs.remove_prefix(3);
    if (row < 1 || row > CellScreen::kRows || col < 1 || count < 1 ||
        col + count - 1 > CellScreen::kCols || runs.size() < 2u * count)
      return false;
    for (int i = 0; i < count; ++i)
      copy.put(row, col + i, static_cast<std::uint8_t>(runs[2 * i]),
               static_cast<std::uint8_t>(runs[2 * i + 1]));
    runs.remove_prefix(2u * count);
  }
  return true;
}

}  // namespace

std::string Encode(MessageType type, std::string_view payload) {
  payload = payload.substr(0, kLargestPayload);
  std::string message;
  message += static_cast<char>(type);
  message += Byte(static_cast<int>(payload.size() >> 8));
  message += Byte(static_cast<int>(payload.size() & 0xFF));
  message += payload;
  return message;
}

void MessageReader::feed(std::string_view bytes) {
  if (broken_) return;
  held_ += bytes;
  if (!held_.empty() && !KnownType(static_cast<std::uint8_t>(held_[0]))) broken_ = true;
}

std::optional<Message> MessageReader::next() {
  if (broken_ || held_.size() < kHeaderSize) return std::nullopt;
  std::size_t length = static_cast<std::size_t>(static_cast<std::uint8_t>(held_[1])) << 8 |
                       static_cast<std::uint8_t>(held_[2]);
  if (held_.size() < kHeaderSize + length) return std::nullopt;
  Message message{static_cast<MessageType>(held_[0]), held_.substr(kHeaderSize, length)};
  held_.erase(0, kHeaderSize + length);
  if (!held_.empty() && !KnownType(static_cast<std::uint8_t>(held_[0]))) broken_ = true;
  return message;
}

std::string EncodeCall(const CallSummary& call) {
  std::string payload;
  for (const std::string& field :
       {call.node, call.caller, std::to_string(call.minutesLeft), std::to_string(call.secondsOn),
        std::to_string(call.doorPid), call.doorUser})
    PutField(payload, field);
  return Encode(MessageType::kCall, payload);
}

std::optional<CallSummary> DecodeCall(std::string_view payload) {
  CallSummary call;
  std::string minutes, seconds, pid;
  if (!TakeField(payload, call.node) || !TakeField(payload, call.caller) ||
      !TakeField(payload, minutes) || !TakeField(payload, seconds) || !TakeField(payload, pid) ||
      !TakeField(payload, call.doorUser) || !payload.empty())
    return std::nullopt;
  if (!ParseNumber(minutes, call.minutesLeft) || !ParseNumber(seconds, call.secondsOn) ||
      !ParseNumber(pid, call.doorPid))
    return std::nullopt;
  return call;
}

std::string EncodeKey(const PcKey& key) { return Encode(MessageType::kKey, key); }

PcKey DecodeKey(std::string_view payload) {
  bool one = payload.size() == 1 && payload[0] != '\0';
  bool special = payload.size() == 2 && payload[0] == '\0';
  return one || special ? PcKey(payload) : PcKey{};
}

std::string ScreenSender::update(const CellScreen& screen) {
  std::string out;
  std::string runs = CellRuns(sent_, screen, !sentAny_);
  if (!runs.empty()) out += Encode(MessageType::kCells, runs);
  if (!sentAny_ || !SameCursor(sent_, screen)) {
    std::string cursor;
    for (int value : {screen.cursorRow(), screen.cursorCol(), screen.cursorVisible() ? 1 : 0,
                      screen.cursorStartLine(), screen.cursorEndLine()})
      cursor += Byte(value);
    out += Encode(MessageType::kCursor, cursor);
  }
  sent_ = screen;
  sentAny_ = true;
  return out;
}

bool ApplyToScreen(const Message& message, CellScreen& copy) {
  const std::string& p = message.payload;
  switch (message.type) {
    case MessageType::kCells:
      return ApplyCells(p, copy);
    case MessageType::kCursor: {
      if (p.size() != 5) return false;
      std::vector<int> v(p.begin(), p.end());
      for (int& value : v) value &= 0xFF;
      copy.moveCursor(v[0], v[1]);
      copy.showCursor(v[2] != 0);
      copy.setCursorShape(v[3], v[4]);
      return true;
    }
    default:
      return false;
  }
}

std::string WatchSession::start(const CallSummary& call, const CellScreen& screen) {
  return EncodeCall(call) + sender_.update(screen);
}

bool WatchSession::receive(std::string_view bytes) {
  reader_.feed(bytes);
  while (std::optional<Message> message = reader_.next()) {
    if (message->type != MessageType::kKey) return false;
    PcKey key = DecodeKey(message->payload);
    if (key.empty()) return false;
    if (key == SpecialKey(scan::kF10)) continue;
    if (keys_.size() < kWaitingKeysLimit) keys_.push_back(std::move(key));
  }
  return !reader_.broken();
}

PcKey WatchSession::takeKey() {
  if (keys_.empty()) return {};
  PcKey key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace zarvo::watch
