#pragma once
// The disk of the running program.
#include <memory>

#include "platform/file_system.h"
#include "platform/unix/directory_listing.h"

namespace zarvo {

// The system's own files.
const FileSystem& SystemFileSystem();
// The same with directories read by `readEntry`: for tests whose listing
// fails part-way.
std::unique_ptr<FileSystem> SystemFileSystemReadingWith(ReadEntry readEntry);

}  // namespace zarvo
