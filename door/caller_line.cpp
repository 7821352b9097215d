// The link operations through which all caller input and output pass, and
// the carrier watch that every output and every input loop runs.
#include "door/door.h"
#include <utility>

#include "platform/run_error.h"

namespace zarvo {

void Door::OpenModemPort() {
  switch (call.line) {
    case CallLine::kCom1:
      link_ = links_.open(1, call.portSpeed);
      return;
    case CallLine::kCom2:
      link_ = links_.open(2, call.portSpeed);
      return;
    case CallLine::kHanded:
      link_ = links_.openHanded(call.handedLine, call.portSpeed);
      return;
    case CallLine::kNone:
    case CallLine::kLocal:
      break;
  }
  throw RunError(error_code::kDeviceUnavailable,
                 "the drop file names no line the door knows (a port COM0 to COM2, a DOOR32.SYS comm type 0 "
                 "to 2)");
}

void Door::CheckCarrier() {
  ServiceSysopKeys();
  ShowTimeLeft();
  EndCallWhenLineLost();
}

void Door::EndCallWhenLineLost() {
  if (call.localMode) {
    // No caller to lose: a request to end is the sysop's own, and quiet.
    if (EndRequested()) PlainExit();
    return;
  }
  // The BBS signals a caller who has hung up; the line itself may not tell.
  if (link_ && CallOver()) CarrierLostExit();
}

void Door::AwaitLock(int ready, const std::function<bool()>& had) {
  // The trap's record must not wait behind what may have caused the trap.
  if (trapEntered_) throw RunError(error_code::kLockTimeout, "the lock is held elsewhere");
  // The exits write their records under the same locks: a wait that an exit
  // begins only waits, or the exit would begin again.
  const bool watchLine = !awaitingLock_;
  struct Awaiting {
    bool& flag;
    bool before;
    ~Awaiting() { flag = before; }
  } awaiting{awaitingLock_, std::exchange(awaitingLock_, true)};
  const double giveUpAt = CallSeconds() + kLockWaitSeconds;
  while (!had()) {
    if (watchLine) EndCallWhenLineLost();
    const double left = giveUpAt - CallSeconds();
    if (left <= 0) throw RunError(error_code::kLockTimeout, "a lock held elsewhere for ten seconds");
    console_.pauseUntilReadable(ready, left, watchLine ? link_.get() : nullptr);
  }
}

bool Door::CarrierPresent() { return link_ && link_->carrierPresent(); }

void Door::RaiseDtr() {
  if (link_) link_->raiseDtr();
}

// Nothing reaches a port in local test mode: none is open then.
void Door::PortSend(const std::string& bytes) {
  if (!link_ || bytes.empty()) return;
  if (callerTerminal_ == CallerTerminal{}) {
    link_->send(bytes);
  } else {
    link_->send(EncodeForCaller(bytes, callerTerminal_));
  }
}

void Door::PortSendLine(const std::string& text) { PortSend(text + "\r"); }

bool Door::PortHasInput() { return link_ && link_->hasInput(); }

char Door::PortReadChar() { return link_ ? link_->readChar() : '\0'; }

PcKey Door::TakeCallerKey() {
  // A flood of sequences is read a bounded piece at a time, so that the
  // carrier watch and the deadlines of the caller's wait keep running.
  constexpr int kBytesAtATime = 64;
  constexpr char kDel = 127;
  for (int taken = 0; taken < kBytesAtATime && callerKeys_.empty() && PortHasInput(); ++taken) {
    CallerInput piece = callerEscapes_.push(PortReadChar());
    lastCallerByteAt_ = CallSeconds();
    if (piece.kind == CallerInput::Kind::kByte) callerKeys_ += callerCharacters_.push(piece.bytes[0]);
  }
  if (callerKeys_.empty() && !PortHasInput())
    callerKeys_ += callerCharacters_.quietFor(CallerQuietSeconds());
  if (callerKeys_.empty()) return {};
  char key = callerKeys_[0];
  callerKeys_.erase(0, 1);
  // Linux terminals and telnet send DEL for Backspace; no BBS terminal sends
  // it as a character to type.
  return PcKey(1, key == kDel ? '\b' : key);
}

double Door::CallerQuietSeconds() { return CallSeconds() - lastCallerByteAt_; }

}  // namespace zarvo
