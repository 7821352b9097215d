// Bytes on a watch socket, either way: as from a door to its watcher (the
// copy of the screen takes whatever screen messages come, inside its 80 x 25
// cells) and as from a watcher to the door (only whole keys come out, never
// F10, never more than a keyboard buffer holds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/watch_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  zarvo::watch::MessageReader reader;
  zarvo::CellScreen copy;
  reader.feed(bytes);
  while (std::optional<zarvo::watch::Message> message = reader.next()) {
    if (message->payload.size() > zarvo::watch::kLargestPayload) std::abort();
    if (message->type == zarvo::watch::MessageType::kCall) {
      zarvo::watch::DecodeCall(message->payload);
    } else if (!zarvo::watch::ApplyToScreen(*message, copy)) {
      break;
    }
  }
  if (copy.cursorRow() < 1 || copy.cursorRow() > zarvo::CellScreen::kRows) std::abort();

  zarvo::watch::WatchSession session;
  session.receive(bytes);
  std::size_t keys = 0;
  while (session.hasKey()) {
    zarvo::PcKey key = session.takeKey();
    if (key.size() != 1 && !zarvo::IsSpecial(key)) std::abort();
    if (key == zarvo::SpecialKey(zarvo::scan::kF10)) std::abort();
    if (++keys > zarvo::watch::WatchSession::kWaitingKeysLimit) std::abort();
  }
  return 0;
}
