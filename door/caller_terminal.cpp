#include "door/caller_terminal.h"

#include "platform/cp437.h"

namespace zarvo {

namespace {
constexpr std::string_view kClearSequence = "\x1b[H\x1b[2J";
}  // namespace

std::optional<TerminalSetting> ParseTerminalSetting(std::string_view value) {
  if (value == "cp437") return TerminalSetting::kCp437;
  if (value == "utf8") return TerminalSetting::kUtf8;
  if (value == "auto") return TerminalSetting::kAuto;
  return std::nullopt;
}

std::string EncodeForCaller(std::string_view bytes, const CallerTerminal& terminal) {
  std::string out;
  out.reserve(bytes.size());
  for (char byte : bytes) {
    auto code = static_cast<unsigned char>(byte);
    if (terminal.utf8 && code >= 0x80) {
      char glyph[3];
      out.append(glyph, AppendUtf8(Cp437Glyph(code), glyph));
      continue;
    }
    out += byte;
    if (terminal.clearAfterFormFeed && byte == '\f') out += kClearSequence;
  }
  return out;
}

}  // namespace zarvo
