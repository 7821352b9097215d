#include "door/terminal_probe.h"

#include <charconv>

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

}  // namespace zarvo
