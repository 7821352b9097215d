#pragma once
// Whether a directory entry matches a DOS name (wildcards * and ?).
#include <string>

#include "platform/dos_files.h"

namespace zarvo {

// True when an entry of any kind (a directory or a hidden file too) fits the
// name; no such drive or directory, or a bad name, finds nothing. A
// directory that cannot be read to its end throws RunError: what is in it
// cannot be told.
bool FileExists(const DosFiles& files, const std::string& name);

}  // namespace zarvo
