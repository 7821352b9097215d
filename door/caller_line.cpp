// The link operations through which all caller input and output pass, and
// the carrier watch that every output and every input loop runs.
#include "door/door.h"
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
  for (int taken = 0; taken < kBytesAtATime && PortHasInput(); ++taken) {
    CallerInput piece = callerEscapes_.push(PortReadChar());
    if (piece.kind != CallerInput::Kind::kByte) continue;
    char key = piece.bytes[0];
    if (callerTerminal_.utf8) {
      std::optional<char> character = callerCharacters_.push(key);
      if (!character) continue;
      key = *character;
    }
    // Linux terminals and telnet send DEL for Backspace; no BBS terminal sends
    // it as a character to type.
    return PcKey(1, key == kDel ? '\b' : key);
  }
  return {};
}

}  // namespace zarvo
