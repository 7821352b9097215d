#include "toolkit/screen/menu.h"

#include <algorithm>
#include <cctype>

#include "toolkit/screen/ask_key.h"
#include "toolkit/screen/frames.h"
#include "toolkit/screen/key_wait.h"
#include "toolkit/screen/rounding.h"
#include "toolkit/screen/text_placement.h"
#include "toolkit/screen/timing.h"

namespace zarvo {

namespace {

constexpr char kEsc = 27, kEnter = 13;
constexpr std::uint8_t kBarAttribute = 112;  // black on light grey

struct MenuBox {
  int top, left, bottom, right, centre;
  int firstEntryRow;  // row of entry 1
  std::uint8_t itemAttribute;
};

const std::string& Entry(const std::vector<std::string>& entries, int index) {
  static const std::string kNone;
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index] : kNone;
}

std::int16_t Short(int value) { return static_cast<std::int16_t>(value); }

int CentredOn(int centre, std::size_t length) {
  return RoundHalfEven(centre - static_cast<double>(length) / 2);
}

void DrawDoubleDivider(Console& pc, const MenuBox& box, int row, MenuFrame frame, MenuColours colours) {
  // The divider is always a double line; its ends meet the frame's verticals.
  bool doubleVerticals = frame.style % 2 == 1;  // styles 1, 3, 5 and 7
  DrawDivider(pc, Box{Short(row), Short(box.left), Short(row), Short(box.right)},
              Short(doubleVerticals ? 1 : 2), Colours{colours.frame, colours.background});
}

// Sizes the box to its entries and draws the frame and the title.
MenuBox DrawMenuBox(Console& pc, MenuFrame frame, MenuColours colours, bool hotKey, int count,
                    const std::vector<std::string>& entries) {
  const int top = frame.top, left = frame.left;
  int widest = 0;
  for (int i = 0; i <= count; ++i) {
    // The prompt leaves room for the " [ ]" of the key answer.
    int extra = (hotKey && i == count) ? 7 : 3;
    widest = std::max(widest, static_cast<int>(Entry(entries, i).size()) + extra);
  }
  MenuBox box{};
  box.top = top;
  box.left = left;
  box.right = left + widest + 2;
  box.centre = RoundHalfEven((box.left + box.right) / 2.0);
  bool titled = !Entry(entries, 0).empty();
  box.bottom = top + count + (hotKey ? 2 : 1) + (titled ? 2 : 0);
  box.firstEntryRow = top + 1 + (titled ? 2 : 0);
  box.itemAttribute = MakeAttribute(colours.item, colours.background);

  DrawWindow(pc, Box{Short(box.top), Short(box.left), Short(box.bottom), Short(box.right)}, frame.style,
             Colours{colours.frame, colours.background}, std::string());
  if (titled) {
    const std::string& title = Entry(entries, 0);
    DrawDoubleDivider(pc, box, top + 2, frame, colours);
    PutText(pc, title, Short(top + 1), Short(CentredOn(box.centre, title.size())),
            box.itemAttribute);
  }
  return box;
}

std::int16_t ChooseByKey(Console& pc, const MenuBox& box, MenuFrame frame, MenuColours colours, int count,
                         const std::vector<std::string>& entries, const std::string& keys) {
  DrawDoubleDivider(pc, box, box.bottom - 2, frame, colours);
  for (int i = 1; i <= count - 1; ++i)
    PutText(pc, Entry(entries, i), Short(box.firstEntryRow + i - 1), Short(box.left + 3),
            box.itemAttribute);
  const std::string& prompt = Entry(entries, count);
  const std::int16_t promptRow = Short(box.bottom - 1);
  for (;;) {
    const std::int16_t column = Short(CentredOn(box.centre, prompt.size() + 4));
    const std::string key = AskKey(pc, promptRow, column, Colours{colours.item, colours.background}, prompt);
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    std::size_t position = keys.find(upper);
    if (position != std::string::npos) return Short(static_cast<int>(position) + 1);
    ErrorChirp(pc);
  }
}

std::int16_t ChooseWithBar(Console& pc, const MenuBox& box, int count,
                           const std::vector<std::string>& entries, bool escAllowed) {
  std::vector<std::string> lines;
  std::size_t inside = static_cast<std::size_t>(std::max(box.right - box.left - 1, 0));
  for (int i = 1; i <= count; ++i) {
    std::string line = "  " + Entry(entries, i);
    if (line.size() < inside) line.resize(inside, ' ');
    lines.push_back(line);
  }
  int choice = 1;
  for (;;) {
    for (int i = 1; i <= count; ++i)
      PutText(pc, lines[i - 1], Short(box.firstEntryRow + i - 1), Short(box.left + 1),
              i == choice ? kBarAttribute : box.itemAttribute);
    for (;;) {
      // Only the last character counts: an arrow's scan code, or the key itself,
      // so capital P and H move the bar as Down and Up do.
      char code = WaitForKey(pc).back();
      if (code == kEsc && escAllowed) return 0;
      if (code == kEnter) return Short(choice);
      if (code == scan::kDown) {
        choice = choice >= count ? 1 : choice + 1;
        break;
      }
      if (code == scan::kUp) {
        choice = choice <= 1 ? std::max(count, 1) : choice - 1;
        break;
      }
      ErrorChirp(pc);
    }
  }
}

}  // namespace

std::int16_t MenuSelect(Console& pc, MenuFrame frame, MenuColours colours, MenuMode mode,
                        const std::vector<std::string>& entries, const std::string& keys) {
  const bool hotKey = (mode == MenuMode::kHotKey);
  // Entry 0 is the title, so the last entry's index is the count.
  const int count = static_cast<int>(entries.size()) - 1;
  MenuBox box = DrawMenuBox(pc, frame, colours, hotKey, count, entries);
  if (hotKey) return ChooseByKey(pc, box, frame, colours, count, entries, keys);
  return ChooseWithBar(pc, box, count, entries, mode == MenuMode::kBarOrEsc);
}

}  // namespace zarvo
