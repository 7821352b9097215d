#pragma once
// The disk of the running program.
#include "platform/file_system.h"

namespace zarvo {

// The system's own files.
const FileSystem& SystemFileSystem();

}  // namespace zarvo
