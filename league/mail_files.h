#pragma once
// The few file operations of mail between boards that the DOS file layer
// has no word for: the inbound's league files in order of arrival, moving a
// file aside, the spool that the mailer reads and empties, and the
// outbound's flow files under their busy lock. Failures throw RunError.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zarvo::league {

struct InboundFile {
  std::string name;
  std::uint64_t size = 0;
  std::int64_t arrivedNs = 0;  // when it was put in place (the inode's change time)
};

// The regular files of `directory` whose names may be league messages, in
// the order they arrived, then by name; nothing when it cannot be listed.
std::vector<InboundFile> ListMessageFiles(const std::string& directory);
// Whether a read goes through a link: the sysop's own settings and
// bulletins may be links, the mail and the league's state never.
enum class AtLink { kRefuse, kFollow };
// At most `limit` bytes of the regular file at `path` (never a FIFO or a
// device, nor a link unless `atLink` follows it); nothing when it is not there.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit, AtLink atLink = AtLink::kRefuse);
// The last `size` bytes of the file, through a link (fewer when it is
// shorter); empty when it is not there.
std::string ReadTail(const std::string& path, std::size_t size);
// Moves the file out of its directory into `aside` under a name not yet
// taken there (a copy and a removal across file systems).
void MoveAside(const std::string& path, const std::string& aside, const std::string& name);
// Removes the file; one already gone is no failure.
void RemoveFile(const std::string& path);

// The group id of a group name; nothing for an empty name. Throws for an unknown one.
std::optional<unsigned> GroupId(const std::string& group);
// Makes the directory (and its parents) and gives it `mode` and, when set, the group.
void MakeDirectory(const std::string& path, unsigned mode, std::optional<unsigned> group = std::nullopt);
// The file written whole (and to the disk) under a temporary name in
// `directory` and renamed to `name`, with `mode` and the group.
void WriteWholeFile(const std::string& directory, const std::string& name, const std::string& bytes,
                    unsigned mode, std::optional<unsigned> group = std::nullopt);
// The absolute path of an existing directory.
std::string AbsolutePath(const std::string& path);

// The outbound's busy file of one node, created exclusively and removed when
// this is destroyed. Take waits a few seconds for a mailer that holds it
// (sleeping between tries) and gives nothing if it is still held then; a
// busy file left by a process of ours that no longer runs is removed first.
class BusyLock {
 public:
  static std::optional<BusyLock> Take(const std::string& busyFile, double waitSeconds);
  BusyLock(BusyLock&& other) noexcept;
  BusyLock& operator=(BusyLock&&) = delete;
  ~BusyLock();

 private:
  explicit BusyLock(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// Whether the flow file lists `line` already.
bool FlowFileLists(const std::string& flowFile, const std::string& line);
// Adds the line at the end of the flow file, on a line of its own.
void AppendFlowLine(const std::string& flowFile, const std::string& line, std::optional<unsigned> group);

}  // namespace zarvo::league
