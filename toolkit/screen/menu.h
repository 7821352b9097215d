#pragma once
// A framed menu answered by a hot key (mode 1) or chosen with a bar.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace zarvo {

// `entries` holds entries 0 (the title) to `count`; `choice` is -1 on entry to
// let Esc leave a bar menu, and holds the answer on return.
void MenuSelect(Console& pc, const std::int16_t& top, const std::int16_t& left,
                const std::int16_t& style, const std::int16_t& mode,
                const std::int16_t& itemColour, const std::int16_t& frameColour,
                const std::int16_t& background, const std::int16_t& count,
                const std::vector<std::string>& entries, const std::string& keys,
                std::int16_t& choice);

}  // namespace zarvo
