// The disk's locks and writes against other local users: a lock file nobody
// else can open, and no link followed that another user may have planted.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/run_error.h"
#include "platform/unix/real_files.h"
#include "tests/support/error_code_of.h"
#include "tests/support/temp_dir.h"

namespace zarvo {
namespace {

struct stat Entry(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

uid_t Nobody() {
  const passwd* user = ::getpwnam("nobody");
  return user ? user->pw_uid : 65534;
}

gid_t NoGroup() {
  const group* g = ::getgrnam("nogroup");
  return g ? g->gr_gid : 65534;
}

// Runs a shell command as `nobody`; its exit status.
int AsNobody(const std::string& command) {
  return std::system(("setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c '" + command + "'").c_str());
}

TEST(LockFile, IsPrivateAndStays) {
  TempDir dir;
  const std::string lockFile = dir.path() + "/" + kLockFileName;
  { auto lock = SystemFileSystem().lockDirectory(dir.path()); }
  struct stat st = Entry(lockFile);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  // Made readable by others, it is made private again before it is locked.
  ASSERT_EQ(::chmod(lockFile.c_str(), 0644), 0);
  { auto lock = SystemFileSystem().lockDirectory(dir.path()); }
  EXPECT_EQ(Entry(lockFile).st_mode & 0777, 0600u);
}

// A RESET from root's cron job makes the lock file for the directory's owner,
// who then takes the lock as before.
TEST(LockFile, MadeByRootBelongsToTheDirectorysOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  TempDir dir;
  ASSERT_EQ(::chown(dir.path().c_str(), Nobody(), NoGroup()), 0);
  const std::string lockFile = dir.path() + "/" + kLockFileName;
  { auto lock = SystemFileSystem().lockDirectory(dir.path()); }
  struct stat st = Entry(lockFile);
  EXPECT_EQ(st.st_uid, Nobody());
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(AsNobody("exec flock --nonblock --exclusive " + lockFile + " true"), 0);
}

TEST(LockFile, OneThatAnotherUserCouldHoldIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::string& lockFile)> plant;
    int error;
    bool needsRoot;
  } cases[] = {
      {"a link", [](const std::string& f) { ASSERT_EQ(::symlink("elsewhere", f.c_str()), 0); },
       error_code::kPermissionDenied, false},
      {"a FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       error_code::kPathFileAccess, false},
      {"another user's file",
       [](const std::string& f) {
         std::ofstream{f};
         ASSERT_EQ(::chown(f.c_str(), Nobody(), NoGroup()), 0);
       },
       error_code::kPermissionDenied, true},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.plant(dir.path() + "/" + kLockFileName);
    EXPECT_EQ(ErrorCodeOf([&] { SystemFileSystem().lockDirectory(dir.path()); }), c.error);
  }
}

// A write through a link goes on only when the link is the sysop's: the door
// user's or root's, in a directory nobody else may write. Any other may have
// been planted to turn a caller's text into another file.
TEST(WritesThroughLinks, OnlyTheSysopsOwnAreFollowed) {
  enum class Write { kAppend, kReplace };
  struct Case {
    const char* what;
    Write write;
    bool targetThere;
    bool othersLink;       // the link belongs to another user (needs root)
    bool othersMayWrite;   // the link's directory is open to everybody
    bool followed;
  } cases[] = {
      {"append, the sysop's link", Write::kAppend, true, false, false, true},
      {"append, the sysop's dangling link", Write::kAppend, false, false, false, true},
      {"append, another user's link", Write::kAppend, true, true, false, false},
      {"append, another user's dangling link", Write::kAppend, false, true, false, false},
      {"append, a link in a directory anybody may write", Write::kAppend, true, false, true, false},
      {"replace, the sysop's link", Write::kReplace, true, false, false, true},
      {"replace, another user's link", Write::kReplace, true, true, false, false},
      {"replace, a link in a directory anybody may write", Write::kReplace, true, false, true, false},
  };
  for (const Case& c : cases) {
    if (c.othersLink && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.what);
    TempDir dir, elsewhere;
    const std::string target = elsewhere.path() + "/target", link = dir.path() + "/door.log";
    if (c.targetThere) elsewhere.write("target", "old\r\n");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    if (c.othersLink) {
      ASSERT_EQ(::lchown(link.c_str(), Nobody(), NoGroup()), 0);
    }
    if (c.othersMayWrite) {
      ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    }
    const int error = ErrorCodeOf([&] {
      if (c.write == Write::kAppend) {
        SystemFileSystem().append(link, "new\r\n");
      } else {
        SystemFileSystem().replace(dir.path(), "door.log", link, "new\r\n", std::nullopt);
      }
    });
    EXPECT_EQ(error, c.followed ? 0 : error_code::kPermissionDenied);
    std::string wanted = c.followed ? "new\r\n" : "";
    if (c.targetThere && (c.write == Write::kAppend || !c.followed)) wanted = "old\r\n" + wanted;
    if (c.followed || c.targetThere) {
      EXPECT_EQ(elsewhere.read("target"), wanted);
    }
    if (!c.followed) {
      EXPECT_EQ(::access(target.c_str(), F_OK) == 0, c.targetThere) << "the dangling link's file was made";
      EXPECT_TRUE(S_ISLNK(Entry(link).st_mode));
    }
  }
}

// A chain of links is followed one step at a time: the sysop's own link that
// leads to a link in a directory anybody may write is refused there, for an
// append and for a replace, and the file at the chain's end is not touched;
// a chain of the sysop's own links is followed to its end.
TEST(WritesThroughLinks, EveryLinkOfAChainIsChecked) {
  for (bool planted : {true, false}) {
    for (bool append : {true, false}) {
      SCOPED_TRACE(std::string(planted ? "a planted hop" : "the sysop's hops") + (append ? ", append" : ", replace"));
      TempDir dir, open, end;
      end.write("target", "old\r\n");
      const std::string hop = open.path() + "/hop", link = dir.path() + "/door.log";
      ASSERT_EQ(::symlink((end.path() + "/target").c_str(), hop.c_str()), 0);
      ASSERT_EQ(::symlink(hop.c_str(), link.c_str()), 0);
      if (planted) {
        ASSERT_EQ(::chmod(open.path().c_str(), 01777), 0);
      }
      const int error = ErrorCodeOf([&] {
        if (append) {
          SystemFileSystem().append(link, "new\r\n");
        } else {
          SystemFileSystem().replace(dir.path(), "door.log", link, "new\r\n", std::nullopt);
        }
      });
      EXPECT_EQ(error, planted ? error_code::kPermissionDenied : 0);
      EXPECT_EQ(end.read("target"), planted ? "old\r\n" : append ? "old\r\nnew\r\n" : "new\r\n");
      EXPECT_TRUE(S_ISLNK(Entry(hop).st_mode)) << "the hop stays a link";
    }
  }
}

// A directory the door may change files in but create none: its own file is
// written over in place; the sysop's link there is followed to the file it
// names, which is replaced in its own directory, and stays a link.
TEST(WritesThroughLinks, AReplaceFollowsTheSysopsLinkOutOfADirectoryThatTakesNoFile) {
  TempDir dir, elsewhere;
  dir.write("LASTPLAY.DAT", "old\r\n");
  elsewhere.write("target", "old\r\n");
  const std::string link = dir.path() + "/ZARVO.SYS";
  ASSERT_EQ(::symlink((elsewhere.path() + "/target").c_str(), link.c_str()), 0);
  if (::geteuid() == 0) {
    // Root creates files anywhere: the door's user is nobody here, and the
    // files and the link are its own.
    for (const std::string& path : {dir.path(), dir.path() + "/LASTPLAY.DAT", elsewhere.path(),
                                    elsewhere.path() + "/target"})
      ASSERT_EQ(::chown(path.c_str(), Nobody(), NoGroup()), 0);
    ASSERT_EQ(::lchown(link.c_str(), Nobody(), NoGroup()), 0);
  }
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setresgid(NoGroup(), NoGroup(), NoGroup()) != 0 ||
                                 ::setresuid(Nobody(), Nobody(), Nobody()) != 0))
          ::_exit(3);
        try {
          SystemFileSystem().replace(dir.path(), "LASTPLAY.DAT", dir.path() + "/LASTPLAY.DAT", "new\r\n",
                                     std::nullopt);
        } catch (const RunError&) {
          ::_exit(4);
        }
        try {
          SystemFileSystem().replace(dir.path(), "ZARVO.SYS", link, "new\r\n", std::nullopt);
        } catch (const RunError&) {
          ::_exit(5);
        }
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  EXPECT_EQ(dir.read("LASTPLAY.DAT"), "new\r\n");
  EXPECT_EQ(elsewhere.read("target"), "new\r\n");
  EXPECT_TRUE(S_ISLNK(Entry(link).st_mode));
}

}  // namespace
}  // namespace zarvo
