#pragma once
// The text form of every league file: one field a line, a keyword and its
// values separated by single blanks. A value never holds a blank, a control
// byte or a percent sign as itself: they are written %XX, so any text
// (an empty one too) travels as one value and comes back the same.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvo::league {

struct Field {
  std::string key;
  std::vector<std::string> values;
};

std::string EscapeValue(const std::string& text);
// The text of an escaped value; a % not followed by two hex digits stays.
std::string UnescapeValue(const std::string& value);

// Each field as a line "key v1 v2 ...".
std::vector<std::string> FieldLines(const std::vector<Field>& fields);
// The same lines, each ended by CR LF.
std::string FormatFields(const std::vector<Field>& fields);
// Lines ended by LF or CR LF; empty lines are skipped.
std::vector<Field> ParseFields(const std::string& text);

// The value of a hex digit, either case; -1 for any other character.
int HexDigit(char ch);
// A count as every league file writes one: decimal digits alone, at most
// 18 of them, so that it fits.
std::optional<std::uint64_t> ParseCount(const std::string& text);

// The values of the first field of that key, or nothing.
const Field* FindField(const std::vector<Field>& fields, const std::string& key);

}  // namespace zarvo::league
