#pragma once
// DOS name patterns: * stands for any run of characters, ? for any one, and
// letters match without regard to case.
#include <string>

namespace zarvo {

// True when `name` fits `pattern`. A pattern ending in ".*" also fits a name
// without an extension, so "*.*" fits every name, as on DOS.
bool MatchesDosPattern(const std::string& pattern, const std::string& name);

}  // namespace zarvo
