// The set-up hook: run once by the shell on its main loop's first turn, after the
// window exists and before any command is answered. It opens the database and
// registers the two shared states every command relies on.
#pragma once

#include "core/result.h"
#include "database.h"
#include "shell/app_handle.h"

namespace tarnwell::app {

// Opens the database in the per-user data folder, creates the badge tables
// (a failure there is only a warning), registers DatabaseState and an empty
// MonitorSlot and prints "Tarnwell initialized successfully". A database that
// cannot be opened or migrated ends the process with exit code 101.
Status setup_app(shell::AppHandle& app);

// The same with the data folder given by `resolve_data_dir`.
Status setup_app(shell::AppHandle& app, const DataDirResolver& resolve_data_dir);

}  // namespace tarnwell::app
