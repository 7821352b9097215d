#include "league/fields.h"

#include <cstdio>

namespace zarvo::league {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

namespace {

std::vector<std::string> SplitBlanks(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    parts.push_back(text.substr(start, blank - start));
    if (blank == std::string::npos) return parts;
    start = blank + 1;
  }
}

}  // namespace

std::string EscapeValue(const std::string& text) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte <= 0x20 || byte == 0x7f || ch == '%') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      out += code;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string UnescapeValue(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 &&
        HexDigit(value[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::vector<std::string> FieldLines(const std::vector<Field>& fields) {
  std::vector<std::string> lines;
  for (const Field& field : fields) {
    std::string line = field.key;
    for (const std::string& value : field.values) line += " " + EscapeValue(value);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string FormatFields(const std::vector<Field>& fields) {
  std::string out;
  for (const std::string& line : FieldLines(fields)) out += line + "\r\n";
  return out;
}

std::vector<Field> ParseFields(const std::string& text) {
  std::vector<Field> fields;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> parts = SplitBlanks(line);
    Field field{parts[0], {}};
    for (std::size_t i = 1; i < parts.size(); ++i) field.values.push_back(UnescapeValue(parts[i]));
    fields.push_back(std::move(field));
  }
  return fields;
}

const Field* FindField(const std::vector<Field>& fields, const std::string& key) {
  for (const Field& field : fields)
    if (field.key == key) return &field;
  return nullptr;
}

std::optional<std::uint64_t> ParseCount(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
  }
  return value;
}

}  // namespace zarvo::league
