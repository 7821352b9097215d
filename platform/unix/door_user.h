#pragma once
// The user the program runs as (its effective user id), asked of the system
// once: every owner check compares with it, and the program never changes
// user.
#include <sys/types.h>

namespace zarvo {

uid_t DoorUser();

}  // namespace zarvo
