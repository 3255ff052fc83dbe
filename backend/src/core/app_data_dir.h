// Where the per-user data of the application lives: the roaming application data folder on
// Windows, the XDG data folder elsewhere, each joined with the application identifier.
#pragma once

#include "core/result.h"

#include <filesystem>

namespace tarnwell {

inline constexpr char APP_IDENTIFIER[] = "com.orlenvaux.tarnwell";

// Windows: the known folder RoamingAppData + "\com.orlenvaux.tarnwell".
// Elsewhere: $XDG_DATA_HOME (when set to an absolute path), else ~/.local/share, + the
// identifier. Fails with "unknown path" when neither the folder nor a home can be found.
// Only resolves the path; nothing is created.
Result<std::filesystem::path> app_data_dir();

}  // namespace tarnwell
