#pragma once
// The caller's line: a serial port, the door's standard input and output, or
// an inherited descriptor. All caller input and output pass through it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/line_speed.h"

namespace zarvo {

class Link {
 public:
  virtual ~Link() = default;
  // Sends the bytes unchanged: they are queued (see OutputQueue) and leave at
  // the next flush, or when the queue is full. Throws RunError on a transmit
  // failure; a caller who has stopped reading counts as a lost carrier (see
  // carrierPresent).
  virtual void send(std::string_view bytes) = 0;
  // Sends what is queued; every wait and pause of the door begins with it,
  // and closing the link sends the rest.
  virtual void flush() = 0;
  virtual bool hasInput() = 0;
  // One waiting byte; call only when hasInput() is true.
  virtual char readChar() = 0;
  virtual bool carrierPresent() = 0;
  virtual void raiseDtr() = 0;
  // Descriptor that becomes readable when input or a hang-up arrives, or -1.
  virtual int waitDescriptor() const = 0;
  // A wait found waitDescriptor() readable: the next look reads the line.
  virtual void markReadable() {}
  // How often a wait must look at a carrier that no descriptor reports (the
  // DCD line of a serial port), in seconds; 0 when a hang-up wakes it anyway.
  virtual double carrierLookSeconds() const { return 0; }
};

}  // namespace zarvo

namespace zarvo {

// A caller's line that the BBS has opened and leaves to the door by its
// descriptor number (DOOR32.SYS): a serial line or a Telnet socket.
struct HandedLine {
  enum class Kind { kSerial, kTelnet };
  Kind kind = Kind::kSerial;
  int descriptor = -1;
  bool operator==(const HandedLine&) const = default;
};

// Opens the link of a port (1 for COM1, 2 for COM2) at a speed (no text when
// unknown). Throws RunError when the link cannot be opened or set to the
// speed.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual std::unique_ptr<Link> open(int port, const LineSpeed& speed) = 0;
  // The line the BBS handed over, in place of the port's setting; throws
  // RunError when the descriptor is not open or not of its kind.
  virtual std::unique_ptr<Link> openHanded(const HandedLine& line, const LineSpeed& speed) = 0;
};

}  // namespace zarvo
