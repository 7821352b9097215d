#pragma once
// A framed menu answered by a hot key or chosen with a bar.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace zarvo {

// Where the menu's box starts and how it is framed (a DrawWindow style).
struct MenuFrame {
  std::int16_t top, left, style;
};

// The title, the lines and the prompt in `item`, the frame and dividers in
// `frame`, all on `background`.
struct MenuColours {
  std::int16_t item, frame, background;
};

enum class MenuMode {
  kHotKey,     // the last entry is a prompt answered by one of the keys
  kBar,        // a bar moved with the arrows, Enter picks
  kBarOrEsc,   // as kBar, and Esc leaves it
};

// `entries` holds the title (empty: none) and then the lines. Returns, in
// hot-key mode, the position in `keys` (from 1) of the key typed; in bar
// mode the entry chosen (from 1), or 0 when Esc left it.
std::int16_t MenuSelect(Console& pc, MenuFrame frame, MenuColours colours, MenuMode mode,
                        const std::vector<std::string>& entries, const std::string& keys = "");

}  // namespace zarvo
