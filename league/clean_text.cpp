// Texts of other boards (names, cities, the safe's contents) reach this
// board's callers and bulletins: made printable once, where they are read,
// as a caller's own text is.
#include "league/rules.h"
#include "platform/text_values.h"

namespace zarvo::league {

std::string CleanLeagueText(const std::string& text, std::size_t width) { return PrintableText(text.substr(0, width)); }

}  // namespace zarvo::league
