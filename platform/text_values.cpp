#include "platform/text_values.h"

namespace zarvo {

namespace {
constexpr long kLargestNumber = 999999999;

char UpperLetter(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
}  // namespace

std::string UpperCase(std::string text) {
  for (char& ch : text) ch = UpperLetter(ch);
  return text;
}

bool SameLetter(char a, char b) {
  return UpperLetter(a) == UpperLetter(b);
}

std::string PrintableText(std::string text) {
  constexpr unsigned char kDel = 0x7f;
  // As bytes: char is signed on x86 but not on ARM.
  for (char& ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < ' ' || byte == kDel) ch = '?';
  }
  return text;
}

std::string DirectoryPrefix(const std::string& directory) {
  return directory.ends_with('/') || directory.ends_with('\\') ? directory : directory + "/";
}

std::string TrimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

long LeadingNumber(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  long value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    value = value >= kLargestNumber ? kLargestNumber : value * 10 + (text[at] - '0');
  if (value > kLargestNumber) value = kLargestNumber;
  return negative ? -value : value;
}

std::string NumberText(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

std::string FitToWidth(const std::string& text, std::size_t width) {
  std::string fitted = text.substr(0, width);
  fitted.resize(width, ' ');
  return fitted;
}

}  // namespace zarvo
