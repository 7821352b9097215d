#include "game/line_drawing.h"

#include "platform/cp437.h"

namespace zarvo {

std::string HorizontalLine(int width) { return std::string(width, Cp437FromUtf8("─")[0]); }

std::string DoubleHorizontalLine(int width) { return std::string(width, Cp437FromUtf8("═")[0]); }

}  // namespace zarvo
