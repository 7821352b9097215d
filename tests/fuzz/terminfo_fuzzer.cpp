// Whatever a terminfo file holds: the reader takes it, and every string it
// gives expands without harm, as do the bytes themselves read as one string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/unix/terminfo_entry.h"
#include "platform/unix/terminfo_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zarvo::TerminfoEntry;
  using Text = TerminfoEntry::Text;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  zarvo::ExpandParameters(zarvo::WithoutPadding(bytes), {-1, 2147483647, -2147483647 - 1, 0, 5, 6, 7, 8, 9});
  auto entry = TerminfoEntry::Parse(bytes);
  if (!entry) return 0;
  for (Text text : {Text::kBell, Text::kClear, Text::kCursorAddress, Text::kHideCursor, Text::kNormalCursor,
                    Text::kVeryVisibleCursor, Text::kBold, Text::kEnterAlternateScreen, Text::kReverse,
                    Text::kPlain, Text::kLeaveAlternateScreen, Text::kForeground, Text::kBackground})
    zarvo::ExpandParameters(zarvo::WithoutPadding(entry->text(text)), {24, 79});
  for (auto number : {TerminfoEntry::Number::kColumns, TerminfoEntry::Number::kLines, TerminfoEntry::Number::kColours})
    entry->number(number);
  entry->flag(TerminfoEntry::Flag::kAutoMargins);
  entry->flag(TerminfoEntry::Flag::kEatsNewlineGlitch);
  return 0;
}
