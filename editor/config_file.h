#pragma once
// DOOR.CFG: the door's twelve installation settings.
#include "editor/settings_file.h"

namespace zarvo {

const SettingsFile& ConfigFile();

}  // namespace zarvo
