#include "platform/unix/descriptor_link.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "platform/run_error.h"
#include "platform/unix/real_console.h"
#include "platform/unix/end_request.h"
#include "platform/unix/poll_wait.h"
#include "platform/unix/terminal_restore.h"

namespace zarvo {

namespace {

// Errors that mean the other side has gone rather than that the line broke.
bool IsHangUpError(int error) {
  return error == EIO || error == EPIPE || error == ECONNRESET || error == ENXIO ||
         error == ETIMEDOUT || error == ENOTCONN;
}

}  // namespace

DescriptorLink::DescriptorLink(int in, int out, UniqueFd owned, LinkTraits traits)
    : in_(in), out_(out), owned_(std::move(owned)), traits_(traits), quietSince_(MonotonicSeconds()) {}

DescriptorLink::~DescriptorLink() {
  // What is still queued goes out before the line is given back.
  try {
    output_.flush();
  } catch (const RunError&) {
    // The line broke; the run is ending either way.
  }
  RestoreDescriptor(in_);
  if (out_ != in_) RestoreDescriptor(out_);
}

void DescriptorLink::send(std::string_view bytes) { output_.add(bytes); }

void DescriptorLink::flush() { output_.flush(); }

void DescriptorLink::transmit(std::string_view bytes) {
  double lastProgress = MonotonicSeconds();
  while (!bytes.empty() && !gone_) {
    ssize_t n = ::write(out_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      lastProgress = MonotonicSeconds();
      continue;
    }
    if (n < 0 && IsHangUpError(errno)) {
      gone_ = true;
      return;
    }
    if (n < 0 && errno == EBADF) throw RunError(error_code::kDeviceIoError, "line closed");
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      throw RunError(error_code::kDeviceIoError, std::string("line write: ") + std::strerror(errno));
    // The line is full: wait for room, for the caller who stopped reading
    // no longer than the stall allows.
    double left = lastProgress + traits_.stallSeconds - MonotonicSeconds();
    if (left <= 0) {
      gone_ = true;
      return;
    }
    pollfd waits[2] = {{out_, POLLOUT, 0}, {EndWakeDescriptor(), POLLIN, 0}};
    PollFor(waits, waits[1].fd >= 0 ? 2 : 1, left);
    if (waits[0].revents & POLLNVAL) throw RunError(error_code::kDeviceIoError, "line closed");
    // Asked to end while the line is full: the rest will not be needed.
    if (!(waits[0].revents & (POLLOUT | POLLERR | POLLHUP)) && EndRequested()) return;
  }
}

void DescriptorLink::foundQuiet() {
  mayHaveNews_ = false;
  quietSince_ = MonotonicSeconds();
}

void DescriptorLink::readWaiting() {
  if (gone_) return;
  if (!mayHaveNews_ && MonotonicSeconds() - quietSince_ < kQuietLookSeconds) return;
  if (inputStart_ > 0 && inputStart_ * 2 >= input_.size()) {
    input_.erase(0, inputStart_);
    inputStart_ = 0;
  }
  std::size_t held = input_.size() - inputStart_;
  // A full buffer leaves the rest with the kernel, which holds the caller back.
  if (held >= kInputLimit) return;
  char bytes[4096];
  std::size_t wanted = std::min(sizeof bytes, kInputLimit - held);
  ssize_t n = ::read(in_, bytes, wanted);
  if (n > 0) {
    input_.append(bytes, static_cast<std::size_t>(n));
    // A short read emptied the kernel's side.
    if (static_cast<std::size_t>(n) < wanted) foundQuiet();
  } else if (n == 0 || IsHangUpError(errno)) {
    gone_ = true;
  } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
    foundQuiet();
  } else if (errno == EBADF) {
    throw RunError(error_code::kDeviceIoError, "line closed");
  } else if (errno != EINTR) {
    throw RunError(error_code::kDeviceIoError, std::string("line read: ") + std::strerror(errno));
  }
}

bool DescriptorLink::hasInput() {
  if (inputStart_ >= input_.size()) readWaiting();
  return inputStart_ < input_.size();
}

char DescriptorLink::readChar() {
  if (!hasInput()) return '\0';
  return input_[inputStart_++];
}

bool DescriptorLink::carrierPresent() {
  if (traits_.endsOnHangUpSignal && HangUpSignalled()) gone_ = true;
  readWaiting();
  if (gone_) return false;
  if (traits_.modemLines) {
    int lines = 0;
    if (::ioctl(in_, TIOCMGET, &lines) == 0) return (lines & TIOCM_CD) != 0;
    traits_.modemLines = false;  // a device without them: a pseudo-terminal
  }
  return true;
}

void DescriptorLink::raiseDtr() {
  if (!traits_.modemLines) return;
  int dtr = TIOCM_DTR;
  ::ioctl(in_, TIOCMBIS, &dtr);
}

}  // namespace zarvo
