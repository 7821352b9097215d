#include "toolkit/disk/file_exists.h"

#include <algorithm>

#include "toolkit/disk/dos_wildcard.h"

namespace zarvo {

void FileExists(const DosFiles& files, const std::string& name, std::int16_t& found) {
  found = 0;
  // "LOGS\\" names no entry (not even the directory LOGS): like any bad name
  // it finds nothing.
  if (name.empty() || name.back() == '\\' || name.back() == '/') return;
  std::string pattern;
  const std::string directory = files.resolveDirectory(name, &pattern);
  if (pattern.empty()) return;
  // Every kind of entry counts (directories and hidden dot files too); a
  // directory that cannot be listed means nothing is found.
  const auto names = files.system().list(directory);
  if (!names) return;
  if (std::ranges::any_of(*names, [&](const std::string& entry) { return MatchesDosPattern(pattern, entry); }))
    found = 1;
}

}  // namespace zarvo
