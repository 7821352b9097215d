#include "toolkit/screen/ask_key.h"

#include "toolkit/screen/key_wait.h"
#include "toolkit/screen/rounding.h"
#include "toolkit/screen/text_placement.h"
#include "toolkit/screen/timing.h"

namespace zarvo {

std::string AskKey(Console& pc, std::int16_t row, std::int16_t column, Colours colours,
                   const std::string& prompt) {
  CellScreen& screen = pc.screen();
  screen.setColours(colours.fg, colours.bg);
  const std::uint8_t attribute = MakeAttribute(colours.fg, colours.bg);
  const std::string shown = prompt + " [ ]";
  const int length = static_cast<int>(shown.size());
  if (column == 0) column = static_cast<std::int16_t>(RoundHalfEven(40 - length / 2.0));
  const int keyColumn = column + length - 2;  // the blank between the brackets
  for (;;) {
    // Writing the prompt again also clears a key echoed before.
    PutText(pc, shown, row, column, attribute);
    screen.setCursorShape(7, 7);
    screen.moveCursor(row, keyColumn);
    screen.showCursor(true);
    PcKey typed = WaitForKey(pc);
    screen.showCursor(false);
    unsigned char code = static_cast<unsigned char>(typed[0]);
    if (code >= 33 && code <= 126) {
      const std::string key = typed.substr(0, 1);
      screen.write(key);
      return key;
    }
    ErrorChirp(pc);
  }
}

}  // namespace zarvo
