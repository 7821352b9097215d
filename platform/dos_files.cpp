#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/run_error.h"
#include "platform/unix/unique_fd.h"
#include "platform/unix/write_whole.h"

namespace zarvo {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The entry of `dir` that matches `name` without regard to case; an exact
// match wins.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name) {
  struct stat st;
  std::string exact = dir + "/" + name;
  if (::lstat(exact.c_str(), &st) == 0) return name;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return std::nullopt;
  while (dirent* e = ::readdir(d.get())) {
    if (SameName(e->d_name, name)) return std::string(e->d_name);
  }
  return std::nullopt;
}

int ErrnoCode(int err) {
  switch (err) {
    case ENOENT: return error_code::kFileNotFound;
    case ENOTDIR: return error_code::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return error_code::kPermissionDenied;
    case ENOSPC:
    case EDQUOT: return error_code::kDiskFull;
    case ENAMETOOLONG: return error_code::kBadFileName;
    case EISDIR: return error_code::kPathFileAccess;
    default: return error_code::kDeviceIoError;
  }
}

[[noreturn]] void Fail(int code, const std::string& what) { throw RunError(code, what); }

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const std::string& data) { return WriteWhole(fd, data.data(), data.size()); }

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

// Reads lines of a descriptor: CR LF or LF ends a line; a last line without
// an end still counts.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // False at the end of the file.
  bool next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == len_) {
        ssize_t n = ::read(fd_, buf_, sizeof buf_);
        if (n < 0) {
          if (errno == EINTR) continue;
          Fail(error_code::kDeviceIoError, "read failed");
        }
        if (n == 0) {
          if (pendingCr_ && line.size() < DosFiles::kMaxLine) line += '\r';
          pendingCr_ = false;
          return any;
        }
        pos_ = 0;
        len_ = static_cast<std::size_t>(n);
      }
      char ch = buf_[pos_++];
      any = true;
      if (ch == '\n') {
        pendingCr_ = false;
        return true;
      }
      if (pendingCr_ && line.size() < DosFiles::kMaxLine) line += '\r';
      pendingCr_ = (ch == '\r');
      if (!pendingCr_ && line.size() < DosFiles::kMaxLine) line += ch;
    }
  }

 private:
  int fd_;
  char buf_[8192];
  std::size_t pos_ = 0, len_ = 0;
  bool pendingCr_ = false;
};


}  // namespace

std::optional<std::string> DosFiles::DrivesFromEnvironment(char drive) {
  std::string name = "ZARVO_DRIVE_";
  name += static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  if (const char* value = std::getenv(name.c_str()); value && *value) return std::string(value);
  return std::nullopt;
}

DosFiles::DosFiles(std::string currentDir, DriveTable drives)
    : currentDir_(std::move(currentDir)), drives_(std::move(drives)) {}

std::string DosFiles::resolveDirectory(const std::string& dosName, std::string* lastComponent) const {
  std::string name = dosName;
  for (char& ch : name)
    if (ch == '\\') ch = '/';
  std::string base = currentDir_;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    base = drives_ ? drives_(name[0]).value_or("/") : "/";
    name = name.substr(2);
    if (name.empty() || name[0] != '/') name = "/" + name;
  } else if (!name.empty() && name[0] == '/') {
    base = "/";
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    std::string part = name.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  std::string last = parts.empty() ? std::string() : parts.back();
  if (!parts.empty()) parts.pop_back();
  std::string dir = base.empty() ? "." : base;
  for (const auto& part : parts) {
    if (part == "..") {
      dir += "/..";
      continue;
    }
    dir += "/" + FindEntry(dir, part).value_or(part);
  }
  if (lastComponent) *lastComponent = last;
  return dir;
}

namespace {
// The entry `last` of `dir` as found, or as spelled when there is none yet.
std::string InDirectory(const std::string& dir, const std::string& last) {
  return last.empty() ? dir : dir + "/" + FindEntry(dir, last).value_or(last);
}
}  // namespace

std::string DosFiles::resolve(const std::string& dosName) const {
  std::string last;
  std::string dir = resolveDirectory(dosName, &last);
  return InDirectory(dir, last);
}

DosFiles::Located DosFiles::locate(const std::string& dosName) const {
  if (dosName.empty()) Fail(error_code::kBadFileName, "empty file name");
  Located where;
  where.directory = resolveDirectory(dosName, &where.lastComponent);
  if (!IsDirectory(where.directory)) Fail(error_code::kPathNotFound, dosName + ": no such directory");
  where.path = InDirectory(where.directory, where.lastComponent);
  return where;
}

std::vector<std::string> DosFiles::readLines(const std::string& dosName, std::size_t count) const {
  std::vector<std::string> lines;
  forEachLine(dosName, [&](const std::string& line) {
    lines.push_back(line);
    return lines.size() < count;
  });
  if (lines.size() < count) Fail(error_code::kInputPastEnd, dosName + ": fewer lines than expected");
  return lines;
}

void DosFiles::forEachLine(const std::string& dosName,
                           const std::function<bool(const std::string&)>& eachLine) const {
  const std::string path = locate(dosName).path;
  UniqueFd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (!file) Fail(ErrnoCode(errno), dosName + ": cannot open");
  if (IsDirectory(path)) Fail(error_code::kPathFileAccess, dosName + ": is a directory");
  LineReader reader(file.get());
  std::string line;
  while (reader.next(line)) {
    if (!eachLine(line)) break;
  }
}

namespace {

// Writes the whole text over the file itself: for a directory where the
// door may change its files but create none (a temporary file cannot be
// made there), which would otherwise lose every update.
void RewriteInPlace(const std::string& path, const std::string& text, const std::string& dosName) {
  UniqueFd file{::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
  if (!file) Fail(ErrnoCode(errno), dosName + ": cannot write");
  if (!WriteAll(file.get(), text) || ::fsync(file.get()) != 0) Fail(ErrnoCode(errno), dosName + ": cannot write");
}

}  // namespace

void DosFiles::replace(const std::string& dosName, const std::vector<std::string>& lines) const {
  const Located where = locate(dosName);
  const std::string& path = where.path;
  const std::string text = JoinLines(lines);
  std::string temp = where.directory + "/." + where.lastComponent + ".XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  struct stat old;
  const bool existed = ::stat(path.c_str(), &old) == 0;
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    int createErr = errno;
    if (existed && (createErr == EACCES || createErr == EPERM)) return RewriteInPlace(path, text, dosName);
    Fail(ErrnoCode(createErr), dosName + ": cannot create");
  }
  std::string tempPath(pattern.data());
  // A replaced file keeps its permissions, owner and group as far as we may
  // set them; a failure here is harmless.
  if (::fchmod(fd, existed ? (old.st_mode & 07777) : 0644) != 0) errno = 0;
  if (existed && ::fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int writeErr = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    writeErr = errno;
  }
  if (!ok || ::rename(tempPath.c_str(), path.c_str()) != 0) {
    if (ok) writeErr = errno;
    ::unlink(tempPath.c_str());
    Fail(ErrnoCode(writeErr), dosName + ": cannot write");
  }
}

void DosFiles::append(const std::string& dosName, const std::vector<std::string>& lines) const {
  const std::string path = locate(dosName).path;
  UniqueFd file{::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644)};
  if (!file) Fail(ErrnoCode(errno), dosName + ": cannot open for appending");
  while (::flock(file.get(), LOCK_EX) != 0) {
    if (errno != EINTR) Fail(ErrnoCode(errno), dosName + ": cannot lock");
  }
  if (!WriteAll(file.get(), JoinLines(lines))) Fail(ErrnoCode(errno), dosName + ": cannot write");
}

}  // namespace zarvo
