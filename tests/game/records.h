#pragma once
// Reading back what a visit left for the sysop: the notice lines of the
// plain bulletin's boxes, the lines of door.log and a snapshot of every file.
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zarvo {

// The lines of a file split at CR LF (the last, unended piece dropped).
std::vector<std::string> LinesOf(const std::string& bytes);

// The five notice lines of each box of a plain bulletin, in file order.
std::vector<std::vector<std::string>> NoticesIn(const std::string& plainBulletin);

// A text filled with blanks to the 53 columns of a notice line.
std::string NoticeLine(const std::string& text);

// Every file of the directory with its bytes.
std::map<std::string, std::string> Snapshot(const TempDir& dir);

}  // namespace zarvo
