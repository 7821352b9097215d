#include "platform/telnet_link.h"

namespace zarvo {

bool TelnetLink::hasInput() {
  // Commands are taken out here, so a line that holds only commands has no input.
  while (!next_ && raw_->hasInput()) next_ = input_.push(raw_->readChar());
  return next_.has_value();
}

char TelnetLink::readChar() {
  if (!hasInput()) return '\0';
  char byte = *next_;
  next_.reset();
  return byte;
}

}  // namespace zarvo
