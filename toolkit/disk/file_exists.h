#pragma once
// Whether a directory entry matches a DOS name (wildcards * and ?).
#include <cstdint>
#include <string>

#include "platform/dos_files.h"

namespace zarvo {

void FileExists(const DosFiles& files, const std::string& name, std::int16_t& found);

}  // namespace zarvo
