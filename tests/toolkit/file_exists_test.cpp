#include "toolkit/disk/file_exists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/unix/real_files.h"
#include "platform/run_error.h"
#include "tests/support/failing_listing.h"
#include "tests/support/temp_dir.h"
#include "toolkit/disk/dos_wildcard.h"

namespace zarvo {
namespace {

namespace fs = std::filesystem;

class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "Logs");
    fs::create_directories(root / "empty");
    for (const char* name : {"door.cfg", "ZARVO.DAT", ".hidden", "readme", "Logs/door.log"})
      temp.write(name, "x\r\n");
  }

  bool Found(const std::string& name) {
    DosFiles files(SystemFileSystem(), root.string(), [this](char drive) -> std::optional<std::string> {
      if (drive == 'D' || drive == 'd') return root.string();
      if (drive == 'Q' || drive == 'q') return (root / "no such drive").string();
      return std::nullopt;
    });
    return FileExists(files, name);
  }
  TempDir temp;
  const fs::path root{temp.path()};
};

TEST_F(FileExistsTest, NamesAndPatterns) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"", false},
      {"DOOR.CFG", true},      // matched without regard to case
      {"zarvo.dat", true},
      {"MISSING.CFG", false},
      {"LOGS", true},          // a directory
      {".hidden", true},       // a hidden file
      {"*.CFG", true},
      {"D??R.C*", true},
      {"*.XYZ", false},
      {"?OOR.CF", false},
      {"README.*", true},      // ".*" takes a name without an extension too
      {"logs\\DOOR.*", true},
      {"Logs/*.LOG", true},
      {"EMPTY\\*.*", false},   // its own . and .. are not entries
      {"D:\\DOOR.CFG", true},
      {"d:\\logs\\door.log", true},
      {"Q:\\DOOR.CFG", false}, // the drive's directory is missing
      {"NOSUCH\\DOOR.CFG", false},
      {"DOOR.CFG\\X", false},  // a path through a file
      {"D:\\", false},         // a drive alone names no entry
      {"LOGS\\", false},       // nor does a directory with a trailing separator
      {"Logs/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.name), c.found) << c.name;
}

TEST_F(FileExistsTest, DirectoryThatCannotBeReadIsAnErrorNotNothingFound) {
  temp.write("door.sys", "x\r\n");
  const auto failing = SystemFileSystemReadingWith(FailAtDoorSys);
  DosFiles files(*failing, root.string(), {});
  EXPECT_THROW(FileExists(files, "DOOR.*"), RunError);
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
