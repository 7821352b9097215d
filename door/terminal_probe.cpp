#include "door/terminal_probe.h"

#include <charconv>

#include "door/door.h"

namespace zarvo {

namespace {

// A number of one to four digits at the front of `text`, taken off it.
std::optional<int> TakeNumber(std::string_view& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  std::size_t used = static_cast<std::size_t>(end - text.data());
  if (error != std::errc{} || used == 0 || used > 4 || text[0] == '-') return std::nullopt;
  text.remove_prefix(used);
  return value;
}

}  // namespace

std::optional<CursorReport> ParseCursorReport(std::string_view sequence) {
  if (!sequence.starts_with("\x1b[") || !sequence.ends_with('R')) return std::nullopt;
  std::string_view body = sequence.substr(2, sequence.size() - 3);
  std::optional<int> row = TakeNumber(body);
  if (!row || !body.starts_with(';')) return std::nullopt;
  body.remove_prefix(1);
  std::optional<int> col = TakeNumber(body);
  if (!col || !body.empty()) return std::nullopt;
  return CursorReport{*row, *col};
}

void TerminalProbe::take(std::string_view sequence) {
  std::optional<CursorReport> report = ParseCursorReport(sequence);
  if (!report || answered()) return;
  (afterFormFeed_ ? afterCharacter_ : afterFormFeed_) = report;
}

CallerTerminal TerminalProbe::result() const {
  CallerTerminal terminal;
  terminal.clearAfterFormFeed = afterFormFeed_ && afterFormFeed_->row != 1;
  terminal.utf8 = afterCharacter_ && afterCharacter_->col == 2;
  return terminal;
}

void Door::SetUpCallerTerminal() {
  switch (terminalSetting) {
    case TerminalSetting::kCp437:
      break;
    case TerminalSetting::kUtf8:
      callerTerminal_ = {.utf8 = true, .clearAfterFormFeed = ansiColours_};
      break;
    case TerminalSetting::kAuto:
      // A plain caller may have a terminal that answers nothing and shows
      // every question; there is no caller to ask in local test mode.
      if (ansiColours_ && link_) ProbeCallerTerminal();
      break;
  }
  callerCharacters_ = Utf8KeyReader(callerTerminal_.utf8 ? Utf8KeyReader::Others::kDropped
                                                          : Utf8KeyReader::Others::kKept);
}

// The questions go out as they are; every byte that comes back within the
// wait is the terminal's, none reaches the line input.
void Door::ProbeCallerTerminal() {
  link_->send(kProbeQuestions);
  TerminalProbe probe;
  const double deadline = CallSeconds() + kProbeSeconds;
  while (!probe.answered()) {
    double left = deadline - CallSeconds();
    // A caller gone meanwhile is found by the first output's carrier watch.
    if (left <= 0 || !CarrierPresent() || EndRequested()) break;
    if (!PortHasInput()) {
      console_.sleep(left, false, link_.get());
      continue;
    }
    CallerInput piece = callerEscapes_.push(PortReadChar());
    if (piece.kind == CallerInput::Kind::kSequence) probe.take(piece.bytes);
  }
  link_->send(kProbeErase);
  callerTerminal_ = probe.result();
}

}  // namespace zarvo
