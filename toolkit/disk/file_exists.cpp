#include "toolkit/disk/file_exists.h"

#include <dirent.h>

#include <memory>
#include <string_view>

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
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing.get())) {
    std::string_view entryName(entry->d_name);
    // A directory's links to itself and its parent are not entries of it.
    if (entryName == "." || entryName == "..") continue;
    if (MatchesDosPattern(pattern, entry->d_name)) {
      found = 1;
      return;
    }
  }
}

}  // namespace zarvo
