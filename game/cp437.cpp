#include "game/cp437.h"

#include "platform/cp437.h"

namespace zarvo {

std::string ToCp437(std::string_view utf8) { return Cp437FromUtf8(utf8); }

std::string HorizontalLine(int width) { return std::string(width, ToCp437("─")[0]); }

std::string DoubleHorizontalLine(int width) { return std::string(width, ToCp437("═")[0]); }

}  // namespace zarvo
