#pragma once
// DOS file names and text files on Linux: drive table, backslashes, names
// matched without regard to case, CR LF lines, whole-file replace by rename
// and appends as one locked write per record.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace zarvo {

class DosFiles {
 public:
  // Directory that stands for drive X:, or nothing (then "/").
  using DriveTable = std::function<std::optional<std::string>(char drive)>;

  // Names resolve on `system`, which must outlive this object; without a
  // drive table every drive is "/".
  explicit DosFiles(const FileSystem& system, std::string currentDir = ".", DriveTable drives = {});

  const FileSystem& system() const { return *system_; }

  // The Linux path for a DOS name: each existing component found without
  // regard to case; a missing last component spelled as given.
  std::string resolve(const std::string& dosName) const;
  // The directory part and the last component of a resolved name.
  std::string resolveDirectory(const std::string& dosName, std::string* lastComponent) const;

  // The path of the entry a DOS name finds, or nothing when there is none.
  std::optional<std::string> findExisting(const std::string& dosName) const;

  // The first `count` lines. Throws RunError: 53 missing, 76 no such
  // directory, 62 fewer lines than `count`, 57 a read failure.
  std::vector<std::string> readLines(const std::string& dosName, std::size_t count) const;
  // Every line to the end, handed to `eachLine` until it returns false.
  void forEachLine(const std::string& dosName,
                   const std::function<bool(const std::string&)>& eachLine) const;
  // Replaces the file whole through a temporary file and a rename.
  // `permissions`, when given, are the file's from then on.
  void replace(const std::string& dosName, const std::vector<std::string>& lines,
               std::optional<unsigned> permissions = std::nullopt) const;
  // Writes a new file whole; false, touching nothing, when a file of that
  // name, in any case, is there already.
  bool create(const std::string& dosName, const std::vector<std::string>& lines) const;
  // Appends the lines as one write under the lock of the directory that
  // holds `lockBeside` (the file's own when empty), so that programs
  // appending at once never interleave; creates the file.
  void append(const std::string& dosName, const std::vector<std::string>& lines,
              const std::string& lockBeside = {}) const;
  // The same write without the lock: for a record that must not wait.
  void appendUnlocked(const std::string& dosName, const std::vector<std::string>& lines) const;
  // The exclusive lock of the directory that holds the file (FileSystem::
  // lockDirectory), waited for as the lock wait says.
  std::unique_ptr<FileLock> lockDirectoryOf(const std::string& dosName) const;
  // How every lock of these files is waited for from now on.
  void setLockWait(LockWait wait) { lockWait_ = std::move(wait); }

  // Lines longer than this keep their first kMaxLine bytes; the rest is skipped.
  static constexpr std::size_t kMaxLine = 32767;

 private:
  struct Located {
    std::string directory, lastComponent, path;
    bool directoryFound = false;  // known to be a directory already
    bool entryFound = false;      // `path` names an entry that is there
  };
  // The directory and last component of a name, resolved; throws RunError
  // for an empty name (52).
  Located place(const std::string& dosName) const;
  // Fills in the path of the last component, once its directory is known to
  // exist; throws RunError for a missing directory (76). `spelledMissing`:
  // the name as spelled was just found missing, so only the listing is read.
  void find(Located& where, const std::string& dosName, bool spelledMissing) const;
  // place() and find() in one.
  Located locate(const std::string& dosName) const;
  std::string resolveDirectory(const std::string& dosName, std::string* lastComponent, bool* found) const;
  // The entry of `dir` that matches `name` without regard to case; an exact
  // match wins, then the name in capitals. A directory that cannot be read to its end throws RunError,
  // reported under `dosName`.
  std::optional<std::string> findEntry(const std::string& dir, const std::string& name,
                                       const std::string& dosName) const;
  // The entry `last` of `dir` as found, or as spelled when there is none yet.
  std::string inDirectory(const std::string& dir, const std::string& last, const std::string& dosName) const;
  // The file a DOS name finds, opened for reading.
  std::unique_ptr<FileReader> openForReading(const std::string& dosName) const;

  const FileSystem* system_;
  std::string currentDir_;
  DriveTable drives_;
  LockWait lockWait_;
};

}  // namespace zarvo
