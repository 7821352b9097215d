#pragma once
// One-key answers and edited input fields on the local keyboard.
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace zarvo {

void AskKey(Console& pc, const std::int16_t& row, std::int16_t& column, const std::int16_t& fg,
            const std::int16_t& bg, const std::string& prompt, std::string& key);
// A negative `width` starts from `value` (and is stored back positive).
void EditField(Console& pc, const std::int16_t& row, std::int16_t& column, std::int16_t& width,
               const std::int16_t& fg, const std::int16_t& bg, const std::string& label,
               std::string& value);

}  // namespace zarvo
