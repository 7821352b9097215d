#pragma once
// Whether a directory entry matches a DOS name (wildcards * and ?).
#include <string>

#include "platform/dos_files.h"

namespace zarvo {

// True when an entry of any kind (a directory or a hidden file too) fits the
// name; any failure (no such drive or directory, a bad name) finds nothing.
bool FileExists(const DosFiles& files, const std::string& name);

}  // namespace zarvo
