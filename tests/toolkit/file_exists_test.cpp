#include "toolkit/disk/file_exists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/system.h"
#include "toolkit/disk/dos_wildcard.h"

namespace zarvo {
namespace {

namespace fs = std::filesystem;

class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("zarvo_file_exists_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Logs");
    fs::create_directories(root / "empty");
    for (const char* name : {"door.cfg", "ZARVO.DAT", ".hidden", "readme", "Logs/door.log"})
      std::ofstream(root / name) << "x\r\n";
  }
  void TearDown() override { fs::remove_all(root); }

  std::int16_t Found(const std::string& name) {
    DosFiles files(SystemFileSystem(), root.string(), [this](char drive) -> std::optional<std::string> {
      if (drive == 'D' || drive == 'd') return root.string();
      if (drive == 'Q' || drive == 'q') return (root / "no such drive").string();
      return std::nullopt;
    });
    std::int16_t found = -1;
    FileExists(files, name, found);
    return found;
  }
  fs::path root;
};

TEST_F(FileExistsTest, NamesAndPatterns) {
  struct Case {
    const char* name;
    std::int16_t found;
  };
  const Case cases[] = {
      {"", 0},
      {"DOOR.CFG", 1},         // matched without regard to case
      {"zarvo.dat", 1},
      {"MISSING.CFG", 0},
      {"LOGS", 1},             // a directory
      {".hidden", 1},          // a hidden file
      {"*.CFG", 1},
      {"D??R.C*", 1},
      {"*.XYZ", 0},
      {"?OOR.CF", 0},
      {"README.*", 1},         // ".*" takes a name without an extension too
      {"logs\\DOOR.*", 1},
      {"Logs/*.LOG", 1},
      {"EMPTY\\*.*", 0},       // its own . and .. are not entries
      {"D:\\DOOR.CFG", 1},
      {"d:\\logs\\door.log", 1},
      {"Q:\\DOOR.CFG", 0},     // the drive's directory is missing
      {"NOSUCH\\DOOR.CFG", 0},
      {"DOOR.CFG\\X", 0},      // a path through a file
      {"D:\\", 0},             // a drive alone names no entry
      {"LOGS\\", 0},           // nor does a directory with a trailing separator
      {"Logs/", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.name), c.found) << c.name;
}

TEST(DosWildcard, StarsAndQuestionMarks) {
  struct Case {
    const char* pattern;
    const char* name;
    bool fits;
  };
  const Case cases[] = {
      {"*", "anything.txt", true},   {"*.*", "noext", true},      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},    {"?", "", false},            {"??", "a", false},
      {"*.cfg", "DOOR.CFG", true},   {"*.cfg", "door.cfg.bak", false},
      {"DOOR.*", "door", true},      {"DOOR.*", "doors", false},  {"*x", "xxx", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.fits) << c.pattern << " / " << c.name;
}

}  // namespace
}  // namespace zarvo
