#pragma once
// Unexpected failures carry a stable error number (the familiar DOS run-time
// numbers) up to the fatal-error trap.
#include <stdexcept>
#include <string>

namespace zarvo {

namespace error_code {
constexpr int kOverflow = 6;             // a number that does not fit 16 bits
constexpr int kOutOfMemory = 7;
constexpr int kLockTimeout = 24;         // a lock another process held for ten seconds
constexpr int kBadFileName = 52;         // an empty or unusable file name
constexpr int kFileNotFound = 53;
constexpr int kDeviceIoError = 57;       // a read or write of a file or the line failed
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;        // a file shorter than the lines read from it
constexpr int kDeviceUnavailable = 68;   // the caller's line cannot be opened or set up
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
constexpr int kInternal = 255;           // anything else
}  // namespace error_code

class RunError : public std::runtime_error {
 public:
  RunError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace zarvo
