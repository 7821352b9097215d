#pragma once
// A caller's line spoken to in Telnet: the BBS's socket, carrying the
// session it has negotiated. Wraps the raw line; the door sees only data.
#include <memory>

#include "platform/link.h"
#include "platform/telnet.h"

namespace zarvo {

class TelnetLink : public Link {
 public:
  explicit TelnetLink(std::unique_ptr<Link> raw) : raw_(std::move(raw)) {}

  // Every 0xFF of `bytes` leaves doubled, once, whatever the raw line holds
  // back before writing.
  void send(std::string_view bytes) override { raw_->send(TelnetEscaped(bytes)); }
  void flush() override { raw_->flush(); }
  bool hasInput() override;
  char readChar() override;
  bool carrierPresent() override { return raw_->carrierPresent(); }
  void raiseDtr() override { raw_->raiseDtr(); }
  int waitDescriptor() const override { return raw_->waitDescriptor(); }
  void markReadable() override { raw_->markReadable(); }
  double carrierLookSeconds() const override { return raw_->carrierLookSeconds(); }

 private:
  std::unique_ptr<Link> raw_;
  TelnetInput input_;
  std::optional<char> next_;
};

}  // namespace zarvo
