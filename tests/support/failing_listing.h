#pragma once
// A directory read that fails part-way, as readdir does on a 32-bit build
// without large files when an entry's inode number does not fit (EOVERFLOW).
#include <dirent.h>

#include <cerrno>
#include <string_view>

namespace zarvo {

// Reads as readdir does until the entry "door.sys", then fails there.
inline dirent* FailAtDoorSys(DIR* directory) {
  dirent* entry = ::readdir(directory);
  if (entry && std::string_view(entry->d_name) == "door.sys") {
    errno = EOVERFLOW;
    return nullptr;
  }
  return entry;
}

}  // namespace zarvo
