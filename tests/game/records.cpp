#include "tests/game/records.h"

#include <filesystem>

namespace zarvo {

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::vector<std::vector<std::string>> NoticesIn(const std::string& plainBulletin) {
  std::vector<std::string> lines = LinesOf(plainBulletin);
  std::vector<std::vector<std::string>> notices;
  // A box is 8 lines; its inner field starts after "  " + "\xB3 O \xB3" + " ".
  for (std::size_t box = 0; box + 8 <= lines.size(); box += 8) {
    std::vector<std::string> notice;
    for (std::size_t i = 1; i <= 5; ++i) notice.push_back(lines[box + i].substr(8, 53));
    notices.push_back(notice);
  }
  return notices;
}

std::string NoticeLine(const std::string& text) {
  std::string line = text;
  line.resize(53, ' ');
  return line;
}

std::map<std::string, std::string> Snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.read(entry.path().filename().string());
  return files;
}

}  // namespace zarvo
