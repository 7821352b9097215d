#include "editor/answer_rules.h"

#include <algorithm>
#include <utility>

namespace zarvo {

AnswerRule AnyText() {
  return [](const std::string& answer) -> std::optional<std::string> { return answer; };
}

AnswerRule NotEmpty() {
  return [](const std::string& answer) -> std::optional<std::string> {
    if (answer.empty()) return std::nullopt;
    return answer;
  };
}

AnswerRule TrimmedOneOf(std::vector<std::string> choices) {
  return [choices = std::move(choices)](const std::string& answer) -> std::optional<std::string> {
    std::string trimmed = TrimBlanks(answer);
    if (std::find(choices.begin(), choices.end(), trimmed) == choices.end()) return std::nullopt;
    return trimmed;
  };
}

AnswerRule LetterOneOf(std::vector<std::string> choices) {
  return [choices = std::move(choices)](const std::string& answer) -> std::optional<std::string> {
    std::string letter = UpperCase(TrimBlanks(answer));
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
    long value = LeadingNumber(answer);
    if (value < low || value > high) return std::nullopt;
    return answer;
  };
}

}  // namespace zarvo
