#include "platform/unix/door_user.h"

#include <unistd.h>

namespace zarvo {

uid_t DoorUser() {
  static const uid_t user = ::geteuid();
  return user;
}

}  // namespace zarvo
