#include "platform/unix/directory_listing.h"

#include <cerrno>
#include <memory>

namespace zarvo {

DirectoryListing ListDirectory(const std::string& path, ReadEntry readEntry) {
  DirectoryListing listing;
  std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(path.c_str()), ::closedir);
  if (!directory) {
    listing.error = errno;
    return listing;
  }
  listing.opened = true;
  for (;;) {
    errno = 0;
    const dirent* entry = readEntry(directory.get());
    if (!entry) {
      listing.error = errno;
      return listing;
    }
    std::string name(entry->d_name);
    // A directory's links to itself and its parent are not entries of it.
    if (name != "." && name != "..") listing.names.push_back(std::move(name));
  }
}

}  // namespace zarvo
