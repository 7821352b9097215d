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
#include "tests/support/temp_dir.h"

namespace zarvo {
namespace {

int ErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const RunError& failure) {
    return failure.code();
  }
  return 0;
}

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
    EXPECT_EQ(ErrorOf([&] { SystemFileSystem().lockDirectory(dir.path()); }), c.error);
  }
}

}  // namespace
}  // namespace zarvo
