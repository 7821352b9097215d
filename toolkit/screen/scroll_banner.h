#pragma once
// The banner that scrolls in place until a key is pressed.
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "toolkit/screen/colours_and_box.h"

namespace zarvo {

// Turns the text one character to the left every tenth of a second, centred
// on column `centre` (0 stands for 40), until a key comes; the key is used up.
void ScrollBanner(Console& pc, std::int16_t row, std::int16_t centre, Colours colours,
                  const std::string& text);

}  // namespace zarvo
