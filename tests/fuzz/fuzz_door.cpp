#include "tests/fuzz/fuzz_door.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "dropfiles/drop_files.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_link.h"
#include "platform/run_error.h"
#include "platform/unix/real_files.h"

namespace zarvo {

namespace {

std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// A drop file of `count` lines, empty but for those given.
std::string DropFile(std::size_t count, const std::vector<std::pair<std::size_t, std::string>>& given) {
  std::vector<std::string> lines(count);
  for (const auto& [index, value] : given) lines[index] = value;
  return DosText(lines);
}

// In memory where the system offers it: every input rewrites files, which a
// disk would turn into thousands of flushes a second.
std::string TempDirectory() {
  for (std::string base : {"/dev/shm", "/tmp"}) {
    std::string pattern = base + "/zarvo-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
  }
  std::abort();
}

// Made once per process; a reader needs nothing but its file, so only whole
// calls lay it out again.
FuzzInstallation& TheInstallation() {
  static FuzzInstallation installation;
  return installation;
}

}  // namespace

std::string InputBytes(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

FuzzInstallation::FuzzInstallation() : path_(TempDirectory()), files_(SystemFileSystem(), path_) {}

FuzzInstallation::~FuzzInstallation() { std::filesystem::remove_all(path_); }

void FuzzInstallation::layOut(const std::string& dropFileType) const {
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    std::filesystem::remove_all(entry.path());
  write("DOOR.CFG", DosText({dropFileType, "", "Fuzz Board", "Sam", "Sysop", "NO", "15", "1", "",
                             "BULLETIN.TXT", "BULLETIN.ANS", "5"}));
  write("door.sys", DropFile(52, {{0, "COM1:"}, {1, "2400"}, {9, "JOHN DOE"}, {10, "SPRINGFIELD"},
                                  {18, "30"}, {19, "GR"}}));
  write("callinfo.bbs", DropFile(36, {{0, "JOHN DOE"}, {2, "SPRINGFIELD"}, {4, "30"}, {5, "COLOR"},
                                      {28, "COM1"}, {30, "2400"}}));
  write("dorinfo1.def", DosText({"Fuzz Board", "Sam", "Sysop", "COM1", "2400 BAUD,N,8,1", "0",
                                 "JOHN", "DOE", "SPRINGFIELD", "1", "30", "30"}));
  write("door32.sys", DosText({"2", "0", "2400", "Fuzz Board", "1", "JOHN DOE", "JOHN", "100",
                               "30", "1", "1"}));
  write("ZARVO.DAT", DosText({"12", "34", "56", "Gold Bars", "Y", "N", "3"}));
  write("ZARVO.SYS", DosText({"CLOSED"}));
  write("LASTPLAY.DAT", DosText({"EARLIER CALLER"}));
  write("LOCKOUT.LST", "");
}

void FuzzInstallation::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

FuzzInstallation& FreshInstallation(const std::string& dropFileType) {
  FuzzInstallation& installation = TheInstallation();
  installation.layOut(dropFileType);
  return installation;
}

void ReadFuzzedFile(const std::string& name, const std::string& bytes,
                    const std::function<void(const DosFiles&)>& read) {
  FuzzInstallation& installation = TheInstallation();
  installation.write(name, bytes);
  try {
    read(installation.files());
  } catch (const RunError&) {
  }
}

void PlayFuzzedCall(FuzzInstallation& installation, const std::string& callerBytes, GameEntry game,
                    const std::string& commandTail, bool mayFail) {
  FakeConsole console;
  FakeLink link;
  console.attach(&link);
  double at = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t mark = callerBytes.find('\xff', start);
    link.feed(callerBytes.substr(start, mark - start), at);
    if (mark == std::string::npos) break;
    start = mark + 1;
    at += 1;
  }
  link.hangUp(at + 1);
  FakeLinkOpener opener{link};
  Door door{console, opener, installation.files(), std::move(game)};
  const int status = door.Run(commandTail);
  if (status != 0 && !(mayFail && status == 1)) std::abort();
}

void BackToTheBoard(Door& door) { door.ExitToBbs(); }

void FuzzDropFile(const char* configValue, const std::string& bytes) {
  const DropFileFormat* format = FindDropFileFormat(configValue);
  if (!format) std::abort();
  FuzzInstallation& installation = FreshInstallation(configValue);
  installation.write(format->fileName, bytes);
  PlayFuzzedCall(installation, "", BackToTheBoard, "", true);
}

}  // namespace zarvo
