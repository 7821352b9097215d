#include "editor/answer_rules.h"

#include <algorithm>
#include <utility>

namespace zarvo {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Far above any field's reach, and far below what a long holds.
constexpr long kValueCeiling = 1'000'000'000L;

}  // namespace

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string UpperCased(const std::string& text) {
  std::string upper = text;
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

long NumericValue(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  long value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at)
    value = std::min(value * 10 + (text[at] - '0'), kValueCeiling);
  return negative ? -value : value;
}

AnswerRule AnyText() {
  return [](const std::string& answer) -> std::optional<std::string> { return answer; };
}

AnswerRule NotEmpty() {
  return [](const std::string& answer) -> std::optional<std::string> {
    if (answer.empty()) return std::nullopt;
    return answer;
  };
}

AnswerRule NotEmptyUpperCased() {
  return [](const std::string& answer) -> std::optional<std::string> {
    if (answer.empty()) return std::nullopt;
    return UpperCased(answer);
  };
}

AnswerRule TrimmedOneOf(std::vector<std::string> choices) {
  return [choices = std::move(choices)](const std::string& answer) -> std::optional<std::string> {
    std::string trimmed = Trimmed(answer);
    if (std::find(choices.begin(), choices.end(), trimmed) == choices.end()) return std::nullopt;
    return trimmed;
  };
}

AnswerRule LetterOneOf(std::vector<std::string> choices) {
  return [choices = std::move(choices)](const std::string& answer) -> std::optional<std::string> {
    std::string letter = UpperCased(Trimmed(answer));
    if (std::find(choices.begin(), choices.end(), letter) == choices.end()) return std::nullopt;
    return letter;
  };
}

AnswerRule KeyChoosing(std::vector<std::string> stored) {
  return [stored = std::move(stored)](const std::string& answer) -> std::optional<std::string> {
    // A key that is no digit counts as 0, which picks nothing.
    long number = (answer.size() == 1 && IsDigit(answer[0])) ? answer[0] - '0' : 0;
    if (number < 1 || number > static_cast<long>(stored.size())) return std::nullopt;
    return stored[static_cast<std::size_t>(number - 1)];
  };
}

AnswerRule WholeNumber(long low, long high) {
  return [low, high](const std::string& answer) -> std::optional<std::string> {
    long value = NumericValue(answer);
    if (value < low || value > high) return std::nullopt;
    return answer;
  };
}

}  // namespace zarvo
