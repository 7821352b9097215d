#pragma once
// The few text rules the door's files and screens share: letters upper-cased
// the DOS way, digits, the number at the start of a text, the print form of
// a whole number, and a caller's text made printable.
#include <cstddef>
#include <string>

namespace zarvo {

// Letters a to z upper-cased; every other byte unchanged.
std::string UpperCase(std::string text);
// The same letter once both are upper-cased that way: names match so.
bool SameLetter(char a, char b);
// The digits 0 to 9 only, whatever the locale says.
constexpr bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// Without leading and trailing blanks.
std::string TrimBlanks(const std::string& text);
// The whole number written at the start of the text, blanks before it
// skipped; 0 when the text does not start with one. Saturates far beyond
// any count of minutes instead of overflowing.
long LeadingNumber(const std::string& text);
// Cut to `width` characters, or filled with blanks up to it.
std::string FitToWidth(const std::string& text, std::size_t width);
// Text that came from a caller (a name, a city) as it may reach any
// terminal or file: each control byte, 0x00 to 0x1F and DEL, becomes '?', so
// that no escape sequence or control of it acts where it is shown. Code page
// 437 characters 0x80 to 0xFF stay: they are glyphs.
std::string PrintableText(std::string text);
// A directory's name as the prefix of the names of its files, as DOOR.CFG
// writes directories: it ends with '/' or '\\', else a '/' is added.
std::string DirectoryPrefix(const std::string& directory);
// A whole number as the screens print it: a blank before zero and positive
// values, a minus sign before negative ones.
std::string NumberText(long value);

}  // namespace zarvo
