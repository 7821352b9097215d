// The link operations through which all caller input and output pass, and
// the carrier watch that every output and every input loop runs.
#include "door/door.h"
#include "platform/run_error.h"

namespace zarvo {

void Door::OpenModemPort() {
  if (call.portNumber != "1" && call.portNumber != "2")
    throw RunError(error_code::kDeviceUnavailable,
                   "no serial port named \"" + call.portNumber + "\"");
  link_ = links_.open(call.portNumber, call.portSpeed);
}

void Door::CheckCarrier() {
  ServiceSysopKeys();
  ShowTimeLeft();
  bool endRequested = endRequested_ && endRequested_();
  if (call.localMode) {
    // No caller to lose: a request to end is the sysop's own, and quiet.
    if (endRequested) PlainExit();
    return;
  }
  if (!link_) return;
  // The BBS signals a caller who has hung up; the line itself may not tell.
  if (endRequested || !CarrierPresent()) CarrierLostExit();
}

bool Door::CarrierPresent() { return link_ && link_->carrierPresent(); }

void Door::RaiseDtr() {
  if (link_) link_->raiseDtr();
}

// Nothing reaches a port in local test mode: none is open then.
void Door::PortSend(const std::string& bytes) {
  if (link_ && !bytes.empty()) link_->send(bytes);
}

void Door::PortSendLine(const std::string& text) { PortSend(text + "\r"); }

bool Door::PortHasInput() { return link_ && link_->hasInput(); }

char Door::PortReadChar() { return link_ ? link_->readChar() : '\0'; }

}  // namespace zarvo
