#include "toolkit/screen/field_input.h"
#include "toolkit/screen/key_wait.h"
#include "toolkit/screen/rounding.h"
#include "toolkit/screen/timing.h"
#include "toolkit/screen/windows.h"

namespace zarvo {

void AskKey(Console& pc, const std::int16_t& row, std::int16_t& column, const std::int16_t& fg,
            const std::int16_t& bg, const std::string& prompt, std::string& key) {
  CellScreen& screen = pc.screen();
  screen.setColours(fg, bg);
  const std::int16_t attribute = MakeAttribute(fg, bg);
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
      key = typed.substr(0, 1);
      screen.write(key);
      return;
    }
    ErrorChirp(pc);
  }
}

}  // namespace zarvo
