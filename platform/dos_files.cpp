#include "platform/dos_files.h"

#include <algorithm>
#include <cctype>

#include "platform/run_error.h"
#include "platform/text_values.h"

namespace zarvo {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

[[noreturn]] void Fail(int code, const std::string& what) { throw RunError(code, what); }

// Runs one step on the file system; a failure is reported under the DOS name.
template <typename Step>
auto Reported(const std::string& dosName, Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const RunError& failure) {
    Fail(failure.code(), dosName + ": " + failure.what());
  }
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  return data;
}

// Reads the lines of a file: CR LF or LF ends a line; a last line without
// an end still counts.
class LineReader {
 public:
  LineReader(FileReader& file, const std::string& dosName) : file_(file), dosName_(dosName) {}
  // False at the end of the file.
  bool next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == len_) {
        const std::size_t n = Reported(dosName_, [&] { return file_.read(buf_, sizeof buf_); });
        if (n == 0) {
          if (pendingCr_ && line.size() < DosFiles::kMaxLine) line += '\r';
          pendingCr_ = false;
          return any;
        }
        pos_ = 0;
        len_ = n;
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
  FileReader& file_;
  const std::string& dosName_;
  // Small: the stack's deepest page stays the process's own for good, and
  // the files read line by line are short.
  char buf_[1024];
  std::size_t pos_ = 0, len_ = 0;
  bool pendingCr_ = false;
};

}  // namespace

DosFiles::DosFiles(const FileSystem& system, std::string currentDir, DriveTable drives)
    : system_(&system), currentDir_(std::move(currentDir)), drives_(std::move(drives)) {}

namespace {

// The spellings of a name looked for first, in order: as spelled, then in
// capitals as DOS writes names (DOOR.SYS for door.sys).
std::vector<std::string> FirstSpellings(const std::string& name) {
  std::vector<std::string> spellings;
  if (name.empty()) return spellings;
  spellings.push_back(name);
  if (std::string capitals = UpperCase(name); capitals != name) spellings.push_back(std::move(capitals));
  return spellings;
}

// The entry of `names` that matches `name` without regard to case: its
// first spellings win, in their order.
std::optional<std::string> MatchIn(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& spelling : FirstSpellings(name))
    if (std::find(names.begin(), names.end(), spelling) != names.end()) return spelling;
  const auto found =
      std::find_if(names.begin(), names.end(), [&](const std::string& entry) { return SameName(entry, name); });
  if (found == names.end()) return std::nullopt;
  return *found;
}

}  // namespace

std::optional<std::string> DosFiles::findEntry(const std::string& dir, const std::string& name,
                                               const std::string& dosName) const {
  if (system_->exists(dir + "/" + name)) return name;
  const auto names = Reported(dosName, [&] { return system_->list(dir); });
  if (!names) return std::nullopt;
  return MatchIn(*names, name);
}

std::string DosFiles::inDirectory(const std::string& dir, const std::string& last,
                                  const std::string& dosName) const {
  return last.empty() ? dir : dir + "/" + findEntry(dir, last, dosName).value_or(last);
}

std::string DosFiles::resolveDirectory(const std::string& dosName, std::string* lastComponent) const {
  bool found = false;
  return resolveDirectory(dosName, lastComponent, &found);
}

std::string DosFiles::resolveDirectory(const std::string& dosName, std::string* lastComponent, bool* found) const {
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
  if (lastComponent) *lastComponent = last;
  std::string dir = base.empty() ? "." : base;
  *found = false;
  if (parts.empty()) return dir;
  // A directory there as spelled is what the lookup of each part would find
  // (an exact match wins), in one look instead of one for each part.
  std::string spelled = dir;
  for (const auto& part : parts) spelled += "/" + part;
  if (system_->isDirectory(spelled)) {
    *found = true;
    return spelled;
  }
  for (const auto& part : parts) {
    if (part == "..") {
      dir += "/..";
      continue;
    }
    dir += "/" + findEntry(dir, part, dosName).value_or(part);
  }
  return dir;
}

std::string DosFiles::resolve(const std::string& dosName) const {
  std::string last;
  std::string dir = resolveDirectory(dosName, &last);
  return inDirectory(dir, last, dosName);
}

DosFiles::Located DosFiles::place(const std::string& dosName) const {
  if (dosName.empty()) Fail(error_code::kBadFileName, "empty file name");
  Located where;
  where.directory = resolveDirectory(dosName, &where.lastComponent, &where.directoryFound);
  return where;
}

void DosFiles::find(Located& where, const std::string& dosName, bool spelledMissing) const {
  const std::string& last = where.lastComponent;
  if (!last.empty()) {
    // An entry found, or a listing read, shows the directory is there.
    const std::string spelled = where.directory + "/" + last;
    if (!spelledMissing && system_->exists(spelled)) {
      where.path = spelled;
      where.entryFound = true;
      return;
    }
    if (const auto names = Reported(dosName, [&] { return system_->list(where.directory); })) {
      const auto entry = MatchIn(*names, last);
      where.path = where.directory + "/" + entry.value_or(last);
      where.entryFound = entry.has_value();
      return;
    }
    // A directory that may be entered but not listed: the other first
    // spelling is looked for, as a read does.
    const std::vector<std::string> spellings = FirstSpellings(last);
    if (!spelledMissing && spellings.size() > 1 && system_->exists(where.directory + "/" + spellings[1])) {
      where.path = where.directory + "/" + spellings[1];
      where.entryFound = true;
      return;
    }
  }
  if (!where.directoryFound && !system_->isDirectory(where.directory))
    Fail(error_code::kPathNotFound, dosName + ": no such directory");
  where.path = last.empty() ? where.directory : where.directory + "/" + last;
}

DosFiles::Located DosFiles::locate(const std::string& dosName) const {
  Located where = place(dosName);
  find(where, dosName, false);
  return where;
}

std::optional<std::string> DosFiles::findExisting(const std::string& dosName) const {
  const Located where = locate(dosName);
  if (!where.entryFound) return std::nullopt;
  return where.path;
}

std::unique_ptr<FileReader> DosFiles::openForReading(const std::string& dosName) const {
  Located where = place(dosName);
  // The name's first spellings are opened before anything else: one of them
  // is there in the usual case, and that saves looking at every entry of
  // the directory. Each is a match without regard to case.
  for (const std::string& spelling : FirstSpellings(where.lastComponent)) {
    const std::string path = where.directory + "/" + spelling;
    if (auto file = Reported(dosName, [&] { return system_->openIfThere(path); })) return file;
  }
  find(where, dosName, true);
  return Reported(dosName, [&] { return system_->openForReading(where.path); });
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
  const auto file = openForReading(dosName);
  LineReader reader(*file, dosName);
  std::string line;
  while (reader.next(line)) {
    if (!eachLine(line)) break;
  }
}

void DosFiles::replace(const std::string& dosName, const std::vector<std::string>& lines,
                       std::optional<unsigned> permissions) const {
  const Located where = locate(dosName);
  Reported(dosName,
           [&] { system_->replace(where.directory, where.lastComponent, where.path, JoinLines(lines), permissions); });
}

bool DosFiles::create(const std::string& dosName, const std::vector<std::string>& lines) const {
  const Located where = locate(dosName);
  return Reported(dosName, [&] { return system_->create(where.directory, where.lastComponent, where.path, JoinLines(lines), 0644); });
}

void DosFiles::append(const std::string& dosName, const std::vector<std::string>& lines,
                      const std::string& lockBeside) const {
  const Located where = locate(dosName);
  const auto lock = lockBeside.empty()
                        ? Reported(dosName, [&] { return system_->lockDirectory(where.directory, lockWait_); })
                        : lockDirectoryOf(lockBeside);
  Reported(dosName, [&] { system_->append(where.path, JoinLines(lines)); });
}

void DosFiles::appendUnlocked(const std::string& dosName, const std::vector<std::string>& lines) const {
  const std::string path = locate(dosName).path;
  Reported(dosName, [&] { system_->append(path, JoinLines(lines)); });
}

std::unique_ptr<FileLock> DosFiles::lockDirectoryOf(const std::string& dosName) const {
  const std::string directory = locate(dosName).directory;
  return Reported(dosName, [&] { return system_->lockDirectory(directory, lockWait_); });
}

}  // namespace zarvo
