// Opening the system's privacy settings: the settings program is started with a fixed
// argument list and no shell, and not waited for. One source file per platform.
#pragma once

#include "core/result.h"

namespace tarnwell::window {

// Fails with "Failed to open Settings: " and the system's reason.
Status open_system_permissions();

}  // namespace tarnwell::window
