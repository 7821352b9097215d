#pragma once
// Code page 437, the PC's character set, against Unicode.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo {

// The glyph the PC shows for `code`: the control codes 1 to 31 and 127 as
// their PC pictures, 0 as a blank.
char32_t Cp437Glyph(std::uint8_t code);
// The code (128 to 255) of a typed character that only code page 437's upper
// half has, or -1 when there is none; ASCII arrives as itself.
int Cp437FromUnicode(char32_t character);
// Bytes of a UTF-8 character with this lead byte (2 to 4), or 0 for a byte
// that does not lead one.
std::size_t Utf8Length(unsigned char lead);
// The character of one whole UTF-8 sequence.
char32_t DecodeUtf8(std::string_view sequence);
// Writes a character of the Basic Multilingual Plane (every glyph of code
// page 437 is one) as UTF-8 at `out`, at most three bytes; returns the end.
// Async-signal-safe.
char* AppendUtf8(char32_t character, char* out);
// Code page 437 text as the UTF-8 of its glyphs (control codes as pictures).
std::string Utf8FromCp437(std::string_view text);
// The code page 437 bytes of a UTF-8 text written in the source: ASCII as
// itself, every other character by its code. A character that code page 437
// lacks is a slip in the source and throws std::logic_error.
std::string Cp437FromUtf8(std::string_view utf8);
// The code page 437 bytes of a line typed on a UTF-8 terminal: characters
// that code page 437 lacks, and broken sequences, are left out.
std::string Cp437FromTyped(std::string_view utf8);

}  // namespace zarvo
