#pragma once
// What a prompt screen accepts of the sysop's answer and the text it stores.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_values.h"

namespace zarvo {

// The text to store for an answer, or nothing when the answer is refused.
using AnswerRule = std::function<std::optional<std::string>(const std::string& answer)>;

// Any answer, the empty one included, stored as typed.
AnswerRule AnyText();
// Any answer that is not empty (blanks count), stored as typed.
AnswerRule NotEmpty();
// The trimmed answer must be one of `choices` exactly; stored trimmed.
AnswerRule TrimmedOneOf(std::vector<std::string> choices);
// The trimmed answer in upper case must be one of `choices`; stored so.
AnswerRule LetterOneOf(std::vector<std::string> choices);
// A key from 1 to the number of `stored` texts picks the text of that number.
AnswerRule KeyChoosing(std::vector<std::string> stored);
// An answer whose numeric value is from `low` to `high`, stored as typed,
// blanks, leading zeros and anything after the number included (the game
// reads only the number at the start of the line).
AnswerRule WholeNumber(long low, long high);

}  // namespace zarvo
