#pragma once
// ZARVO.DAT: the game's seven settings.
#include "editor/settings_file.h"

namespace zarvo {

const SettingsFile& DataFile();

}  // namespace zarvo
