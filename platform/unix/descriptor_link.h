#pragma once
// The caller's line over descriptors: a serial device, the door's standard
// input and output, or an inherited socket or terminal (all non-blocking).
// Input is read into a bounded buffer; output is queued and then waits for
// a slow line, but never for good.
#include <string>
#include <string_view>

#include "platform/link.h"
#include "platform/output_queue.h"
#include "platform/unix/unique_fd.h"

namespace zarvo {

struct LinkTraits {
  // The line has modem-status lines (a serial port): the carrier is DCD.
  // Where the device turns out to have none, only a hang-up ends it.
  bool modemLines = false;
  // SIGHUP means the caller is gone (the BBS's pseudo-terminal on stdio).
  bool endsOnHangUpSignal = false;
  // A caller whose line takes no byte for this long counts as gone.
  double stallSeconds = 60.0;
};

class DescriptorLink : public Link {
 public:
  static constexpr std::size_t kInputLimit = 64 * 1024;

  // Reads `in`, writes `out` (often the same descriptor); `owned` is closed
  // with the link and may be empty for descriptors the link only borrows.
  DescriptorLink(int in, int out, UniqueFd owned, LinkTraits traits);
  ~DescriptorLink() override;

  void send(std::string_view bytes) override;
  void flush() override;
  bool hasInput() override;
  char readChar() override;
  bool carrierPresent() override;
  void raiseDtr() override;
  int waitDescriptor() const override { return in_; }
  void markReadable() override { mayHaveNews_ = true; }
  // A carrier drop on a serial line is seen within a second.
  double carrierLookSeconds() const override { return traits_.modemLines ? 1.0 : 0; }

 private:
  void transmit(std::string_view bytes);
  // Reads what the line holds, when it may hold something new: after a wait
  // found it readable, until a read finds it empty, and again once that look
  // is kQuietLookSeconds old. The looks in between would each cost a system
  // call and could tell nothing new; a caller who hangs up mid-screen is
  // seen at the write that fails, or at the next wait.
  void readWaiting();
  void foundQuiet();
  static constexpr double kQuietLookSeconds = 0.05;

  int in_, out_;
  UniqueFd owned_;
  LinkTraits traits_;
  std::string input_;
  std::size_t inputStart_ = 0;
  bool gone_ = false;
  // Nothing is read before a wait finds the line readable (or the first
  // quiet span is over): the caller has had no time to send anything.
  bool mayHaveNews_ = false;
  double quietSince_;
  OutputQueue output_{[this](std::string_view bytes) { transmit(bytes); }};
};

}  // namespace zarvo
