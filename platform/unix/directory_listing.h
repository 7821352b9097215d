#pragma once
// A directory's entries, read to the end: readdir answers nothing both at
// the end and when it fails (EOVERFLOW for an entry whose inode number or
// offset does not fit, EIO), and only errno tells the two apart. Every
// listing of the program goes through here, so none takes a failure for an
// empty or a shorter directory.
#include <dirent.h>

#include <string>
#include <vector>

namespace zarvo {

struct DirectoryListing {
  bool opened = false;  // false: the directory could not be opened
  int error = 0;        // 0 when read to its end; else the errno of the failure
  // Without "." and "..", in the order the system lists them; after a
  // failure, those read before it.
  std::vector<std::string> names;
};

// Reads one entry: readdir, or one that fails part-way for a test.
using ReadEntry = dirent* (*)(DIR*);

DirectoryListing ListDirectory(const std::string& path, ReadEntry readEntry = ::readdir);

}  // namespace zarvo
