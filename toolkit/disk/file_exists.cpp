#include "toolkit/disk/file_exists.h"

#include <algorithm>

#include "toolkit/disk/dos_wildcard.h"

namespace zarvo {

bool FileExists(const DosFiles& files, const std::string& name) {
  // "LOGS\\" names no entry (not even the directory LOGS): like any bad name
  // it finds nothing.
  if (name.empty() || name.back() == '\\' || name.back() == '/') return false;
  std::string pattern;
  const std::string directory = files.resolveDirectory(name, &pattern);
  if (pattern.empty()) return false;
  // A directory that cannot be opened means nothing is found.
  const auto names = files.system().list(directory);
  return names &&
         std::any_of(names->begin(), names->end(),
                     [&](const std::string& entry) { return MatchesDosPattern(pattern, entry); });
}

}  // namespace zarvo
