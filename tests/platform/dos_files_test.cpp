#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>

#include "platform/run_error.h"
#include "platform/unix/real_files.h"
#include "tests/support/error_code_of.h"
#include "tests/support/failing_listing.h"
#include "tests/support/temp_dir.h"

namespace zarvo {
namespace {

namespace fs = std::filesystem;

class DosFilesTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) { temp_.write(name, bytes); }
  std::string read(const std::string& name) { return temp_.read(name); }
  DosFiles files() { return DosFiles(SystemFileSystem(), dir_, [this](char d) -> std::optional<std::string> {
      if (d == 'C' || d == 'c') return dir_ + "/drive";
      return std::nullopt;
    }); }
  TempDir temp_;
  const std::string dir_ = temp_.path();
};

TEST_F(DosFilesTest, NamesMatchWithoutRegardToCaseAndDrivesMap) {
  fs::create_directories(dir_ + "/drive/home/bbs/node1");
  std::ofstream(dir_ + "/drive/home/bbs/node1/door.sys") << "x";
  DosFiles f = files();
  EXPECT_EQ(f.resolve("C:\\HOME\\BBS\\NODE1\\DOOR.SYS"), dir_ + "/drive/home/bbs/node1/door.sys");
  EXPECT_EQ(f.resolve("c:\\Home\\bbs\\NODE1\\NEW.LOG"), dir_ + "/drive/home/bbs/node1/NEW.LOG");
  write("door.cfg", "x");
  EXPECT_EQ(f.resolve("DOOR.CFG"), dir_ + "/door.cfg");
  EXPECT_EQ(DosFiles(SystemFileSystem(), dir_, [](char) { return std::nullopt; }).resolve("D:\\TMP\\A"), "//tmp/A");
}

TEST_F(DosFilesTest, TheNameAsSpelledWinsThenTheNameInCapitalsInFilesAndDirectories) {
  write("GAME.DAT", "exact\r\n");
  write("Game.dat", "other\r\n");
  fs::create_directories(dir_ + "/SUB");
  fs::create_directories(dir_ + "/Sub");
  write("SUB/x.txt", "upper\r\n");
  write("Sub/x.txt", "mixed\r\n");
  // Spelled as a link that leads nowhere: that entry is the one found.
  write("link.dat", "beside\r\n");
  write("CAPS.DAT", "capitals\r\n");
  write("cAPS.dat", "another\r\n");
  fs::create_symlink(dir_ + "/nowhere", dir_ + "/LINK.DAT");
  write("GONE.DAT", "capitals\r\n");
  fs::create_symlink(dir_ + "/nowhere", dir_ + "/gone.dat");
  DosFiles f = files();
  const struct {
    const char* name;
    const char* firstLine;  // nullptr: not found (53)
  } cases[] = {
      {"GAME.DAT", "exact"}, {"Game.dat", "other"}, {"SUB\\X.TXT", "upper"},
      {"Sub\\X.TXT", "mixed"}, {"LINK.DAT", nullptr}, {"link.dat", "beside"}, {"gone.dat", nullptr},
      // Not there as spelled: in capitals, as DOS writes names, before any other spelling.
      {"caps.dat", "capitals"}, {"sub\\X.TXT", "upper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.firstLine)
      EXPECT_EQ(f.readLines(c.name, 1), std::vector<std::string>{c.firstLine});
    else
      EXPECT_EQ(ErrorCodeOf([&] { f.readLines(c.name, 1); }), error_code::kFileNotFound);
  }
  // A write finds the same file as a read.
  f.replace("caps.dat", {"replaced"});
  EXPECT_EQ(read("CAPS.DAT"), "replaced\r\n");
  EXPECT_EQ(read("cAPS.dat"), "another\r\n");
  write("Only.Txt", "");
  EXPECT_EQ(f.findExisting("ONLY.TXT"), dir_ + "/Only.Txt");
  EXPECT_EQ(f.findExisting("LINK.DAT"), dir_ + "/LINK.DAT");
  EXPECT_EQ(f.findExisting("sub\\NONE.TXT"), std::nullopt);
  EXPECT_EQ(ErrorCodeOf([&] { f.findExisting("NODIR\\A.TXT"); }), error_code::kPathNotFound);
}

TEST_F(DosFilesTest, ReadsCrLfAndLfLinesAndFailsWhenShortOrMissing) {
  write("a.txt", "one\r\ntwo\nthree\r\nfour");
  DosFiles f = files();
  EXPECT_EQ(f.readLines("A.TXT", 4), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(f.readLines("a.txt", 2), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(ErrorCodeOf([&] { f.readLines("a.txt", 5); }), error_code::kInputPastEnd);
  EXPECT_EQ(ErrorCodeOf([&] { f.readLines("none.txt", 1); }), error_code::kFileNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { f.readLines("NODIR\\none.txt", 1); }), error_code::kPathNotFound);
  write("empty.txt", "");
  EXPECT_EQ(ErrorCodeOf([&] { f.readLines("empty.txt", 1); }), error_code::kInputPastEnd);
  write("blank.txt", "\r\n");
  EXPECT_EQ(f.readLines("blank.txt", 1), std::vector<std::string>{""});
}

TEST_F(DosFilesTest, KeepsNulBytesAndBoundsAHugeLine) {
  write("junk.txt", std::string("a\0b\r\n", 5) + std::string(1 << 20, 'x') + "\r\nlast\r\n");
  auto lines = files().readLines("junk.txt", 3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string("a\0b", 3));
  EXPECT_EQ(lines[1].size(), DosFiles::kMaxLine);
  EXPECT_EQ(lines[2], "last");
}

TEST_F(DosFilesTest, ReplaceWritesCrLfWholeAndKeepsTheSpellingOfTheFoundFile) {
  write("zarvo.sys", "OPEN\r\n");
  DosFiles f = files();
  f.replace("ZARVO.SYS", {"CLOSED"});
  EXPECT_EQ(read("zarvo.sys"), "CLOSED\r\n");
  f.replace("LASTPLAY.DAT", {"JOHN DOE"});
  EXPECT_EQ(read("LASTPLAY.DAT"), "JOHN DOE\r\n");
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir_)) (void)e, ++entries;
  EXPECT_EQ(entries, 2);  // no temporary file left
  EXPECT_EQ(ErrorCodeOf([&] { f.replace("NODIR\\X", {"a"}); }), error_code::kPathNotFound);
}

TEST_F(DosFilesTest, CreateWritesANewFileWholeAndNeverReplacesOneInAnyCase) {
  write("door.cfg", "MINE\r\n");
  DosFiles f = files();
  EXPECT_FALSE(f.create("DOOR.CFG", {"NEW"}));
  EXPECT_EQ(read("door.cfg"), "MINE\r\n");
  EXPECT_TRUE(f.create("LOCKOUT.LST", {}));
  EXPECT_TRUE(f.create("ZARVO.SYS", {"CLOSED"}));
  EXPECT_EQ(read("LOCKOUT.LST"), "");
  EXPECT_EQ(read("ZARVO.SYS"), "CLOSED\r\n");
  EXPECT_EQ(fs::status(dir_ + "/ZARVO.SYS").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir_)) (void)e, ++entries;
  EXPECT_EQ(entries, 3);  // no temporary file left
  EXPECT_EQ(ErrorCodeOf([&] { f.create("NODIR\\X", {"a"}); }), error_code::kPathNotFound);
}

// Only a regular file of the door's own user is written over in place: one
// that another user left open to all could be a trap laid for it.
TEST_F(DosFilesTest, ReplaceRewritesInPlaceWhereTheDirectoryTakesNoNewFile) {
  for (bool doorUsersOwn : {true, false}) {
    SCOPED_TRACE(doorUsersOwn ? "the door user's file" : "another user's file");
    if (!doorUsersOwn && ::geteuid() != 0) continue;
    write("zarvo.sys", "CLOSED\r\n");
    ::chmod((dir_ + "/zarvo.sys").c_str(), 0666);
    ::chmod(dir_.c_str(), 0755);
    if (::geteuid() == 0) {
      const uid_t owner = doorUsersOwn ? 65534 : 0;
      ASSERT_EQ(::chown((dir_ + "/zarvo.sys").c_str(), owner, owner), 0);
    }
    // The door's user may change the file but not create one beside it.
    EXPECT_EXIT(
        {
          if (::geteuid() == 0) {
            if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(3);
          } else if (::chmod(dir_.c_str(), 0555) != 0) {
            ::_exit(3);
          }
          try {
            files().replace("ZARVO.SYS", {"OPEN"});
          } catch (const RunError& failure) {
            ::_exit(failure.code() == error_code::kPermissionDenied ? 2 : 4);
          }
          ::_exit(0);
        },
        ::testing::ExitedWithCode(doorUsersOwn ? 0 : 2), "");
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(read("zarvo.sys"), doorUsersOwn ? "OPEN\r\n" : "CLOSED\r\n");
  }
}

// In a directory that may be entered but not listed, a read and a write of
// a name find the same file: the name as spelled, else in capitals.
TEST_F(DosFilesTest, ADirectoryThatCannotBeListedStillFindsTheNameInCapitals) {
  fs::create_directories(dir_ + "/shut");
  write("shut/CAPS.DAT", "capitals\r\n");
  ::chmod((dir_ + "/shut/CAPS.DAT").c_str(), 0666);
  ::chmod(dir_.c_str(), 0755);
  // Entered, not listed, by its owner and by everyone else.
  ::chmod((dir_ + "/shut").c_str(), 0311);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
          ::_exit(3);
        const DosFiles f = files();
        if (f.findExisting("SHUT\\caps.dat") != dir_ + "/shut/CAPS.DAT") ::_exit(4);
        if (f.readLines("shut\\caps.dat", 1) != std::vector<std::string>{"capitals"}) ::_exit(5);
        f.appendUnlocked("shut\\caps.dat", {"more"});
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((dir_ + "/shut").c_str(), 0755);
  EXPECT_EQ(read("shut/CAPS.DAT"), "capitals\r\nmore\r\n");
}

TEST_F(DosFilesTest, AppendAddsRecordsAndCreatesTheFile) {
  DosFiles f = files();
  f.append("door.log", {"a", "b"});
  f.append("DOOR.LOG", {"c"});
  EXPECT_EQ(read("door.log"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { f.append("NODIR\\door.log", {"a"}); }), error_code::kPathNotFound);
}

// A kill can stop an append inside a line; the next append ends that line
// first, so every later record starts on its own line.
TEST_F(DosFilesTest, AppendEndsATornLastLineBeforeItsRecord) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"", "c\r\n"},
               {"a\r\n", "a\r\nc\r\n"},
               {"a\n", "a\nc\r\n"},
               {"a\r\n  \xda\xc4\xc4", "a\r\n  \xda\xc4\xc4\r\nc\r\n"},
               {"a\r\nb\r", "a\r\nb\r\nc\r\n"}};
  for (const Case& c : cases) {
    write("BULLETIN.TXT", c.before);
    files().append("BULLETIN.TXT", {"c"});
    EXPECT_EQ(read("BULLETIN.TXT"), c.after) << c.before;
  }
}

// Temporary files carry the process id; a replace removes those of
// processes that are gone and leaves those of running ones alone.
TEST_F(DosFilesTest, ReplaceRemovesTheTemporaryFilesOfEndedProcesses) {
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string gone = ".ZARVO.SYS." + std::to_string(ended) + ".a1B2c3";
  const std::string running = ".ZARVO.SYS." + std::to_string(::getppid()) + ".a1B2c3";
  const std::string other = ".LASTPLAY.DAT." + std::to_string(ended) + ".a1B2c3";
  for (const std::string& name : {gone, running, other}) write(name, "OP");
  write("ZARVO.SYS", "CLOSED\r\n");
  files().replace("ZARVO.SYS", {"OPEN"});
  EXPECT_EQ(read("ZARVO.SYS"), "OPEN\r\n");
  EXPECT_FALSE(fs::exists(dir_ + "/" + gone));
  EXPECT_TRUE(fs::exists(dir_ + "/" + running));
  EXPECT_TRUE(fs::exists(dir_ + "/" + other)) << "only leftovers of the file replaced go";
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "ZARVO.SYS" || name == running || name == other) << name;
  }
}

// A FIFO, a device or a directory where a file should be is refused at once
// (75), never opened to block the door.
TEST_F(DosFilesTest, NonRegularFilesAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo((dir_ + "/LOCKOUT.LST").c_str(), 0644), 0);
  fs::create_directory(dir_ + "/ZARVO.SYS");
  ASSERT_EQ(::symlink("/dev/null", (dir_ + "/BULLETIN.TXT").c_str()), 0);
  // Should an open of the FIFO block after all, its other end coming along
  // now and then ends the wait (and the case fails).
  std::atomic<bool> done = false;
  std::thread unblock([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      int fd = ::open((dir_ + "/LOCKOUT.LST").c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  });
  DosFiles f = files();
  struct Case {
    const char* what;
    std::function<void()> action;
  } cases[] = {
      {"read a FIFO", [&] { f.readLines("LOCKOUT.LST", 1); }},
      {"append to a FIFO", [&] { f.append("lockout.lst", {"x"}); }},
      {"replace a FIFO", [&] { f.replace("LOCKOUT.LST", {"x"}); }},
      {"read a directory", [&] { f.readLines("ZARVO.SYS", 1); }},
      {"append to a device", [&] { f.append("BULLETIN.TXT", {"x"}); }},
      {"read a device", [&] { f.readLines("BULLETIN.TXT", 1); }},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorCodeOf(c.action), error_code::kPathFileAccess) << c.what;
  done = true;
  unblock.join();
}

// Files past 2 GiB and inode numbers of 64-bit file systems (a 32-bit
// build's readdir fails without them).
TEST(LargeFiles, OffsetsAndInodeNumbersAre64Bit) {
  EXPECT_EQ(sizeof(off_t), 8u);
  EXPECT_EQ(sizeof(ino_t), 8u);
}

TEST_F(DosFilesTest, DirectoryThatCannotBeReadToItsEndIsAnErrorNotAShorterListing) {
  write("door.sys", "COM1:\r\n");
  write("other.txt", "x");
  fs::create_directories(dir_ + "/Node1");

  DirectoryListing whole = ListDirectory(dir_);
  EXPECT_TRUE(whole.opened);
  EXPECT_EQ(whole.error, 0);
  std::sort(whole.names.begin(), whole.names.end());
  EXPECT_EQ(whole.names, (std::vector<std::string>{"Node1", "door.sys", "other.txt"}));
  DirectoryListing cut = ListDirectory(dir_, FailAtDoorSys);
  EXPECT_TRUE(cut.opened);
  EXPECT_EQ(cut.error, EOVERFLOW);
  EXPECT_LT(cut.names.size(), 3u);
  DirectoryListing missing = ListDirectory(dir_ + "/none");
  EXPECT_FALSE(missing.opened);
  EXPECT_EQ(missing.error, ENOENT);

  const auto failing = SystemFileSystemReadingWith(FailAtDoorSys);
  EXPECT_EQ(ErrorCodeOf([&] { failing->list(dir_); }), error_code::kDeviceIoError);
  EXPECT_EQ(failing->list(dir_ + "/none"), std::nullopt);
  // The case-blind lookup reports the failure under the name, instead of
  // "not found" for a file that is there.
  DosFiles f(*failing, dir_, {});
  try {
    f.readLines("DOOR.SYS", 1);
    ADD_FAILURE() << "a listing cut short must not read as a missing file";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), error_code::kDeviceIoError);
    EXPECT_EQ(std::string(e.what()), "DOOR.SYS: cannot read the directory");
  }
  // An exact name needs no listing.
  EXPECT_EQ(f.readLines("door.sys", 1), std::vector<std::string>{"COM1:"});
}

}  // namespace
}  // namespace zarvo
