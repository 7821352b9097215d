#pragma once
// Framed boxes, dividers, placed text and the scrolling key banner, drawn into
// the cell model. Arguments are by reference; a centred column is stored back.
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace zarvo {

void PutText(Console& pc, const std::string& text, const std::int16_t& row,
             const std::int16_t& column, const std::int16_t& attribute);
void PrintAt(Console& pc, const std::int16_t& row, std::int16_t& column, const std::int16_t& fg,
             const std::int16_t& bg, const std::string& text);
void DrawWindow(Console& pc, const std::int16_t& top, const std::int16_t& left,
                const std::int16_t& bottom, const std::int16_t& right, const std::int16_t& style,
                const std::int16_t& fg, const std::int16_t& bg, const std::string& title);
void DrawDivider(Console& pc, const std::int16_t& firstRow, const std::int16_t& firstColumn,
                 const std::int16_t& lastRow, const std::int16_t& lastColumn,
                 const std::int16_t& style, const std::int16_t& fg, const std::int16_t& bg);
void ScrollBanner(Console& pc, const std::int16_t& row, std::int16_t& centre, const std::int16_t& fg,
                  const std::int16_t& bg, const std::string& text);

}  // namespace zarvo
